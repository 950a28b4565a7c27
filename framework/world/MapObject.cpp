/*
 * Gives world objects a guarded life cycle, a common path for contacts, and timed moves, scale
 * changes and turns. The public overloads differ in where the start value and the curve come from;
 * the timed ones end in StartMove, StartScale or StartRotation. Each starter stores its end points
 * in members, stops the routine held for its kind and starts a new one that reads those members at
 * every step. The three kinds can therefore run side by side, but there is one change of each kind
 * at a time.
 */
#include "framework/world/MapObject.h"

#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "framework/math/TimedChange.h"

namespace Tavrin {

using engine::AnimationCurve;
using engine::Vector3;

void MapObject::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("mapObjType", mapObjType);
    v("movementCurve", movementCurve);
    v("scaleCurve", scaleCurve);
    v("rotationCurve", rotationCurve);
    v("hideOnAwake", hideOnAwake);
}

void MapObject::Awake() {
    if (hideOnAwake) Hide();
}

// Solid contacts from 3D and 2D physics end in the same overload, which takes a transform.
void MapObject::OnCollidedEnter(const engine::Collision& collision) { OnCollidedEnter(collision.transform()); }

void MapObject::OnCollidedEnter(const engine::Collision2D& collision) { OnCollidedEnter(collision.transform()); }

// Collider contacts of both physics systems are reduced to a transform in the same way.
void MapObject::OnHittedEnter(engine::Collider& collider) { OnHittedEnter(collider.transform()); }

void MapObject::OnHittedEnter(engine::Collider2D& collider) { OnHittedEnter(collider.transform()); }

void MapObject::Activate() {
    // A call on an active object does nothing, so OnActivate does not run twice in a row without a
    // Deactivate between.
    if (isActive || !CanActivate()) return;
    // Set before the hook, so an Activate call made from inside OnActivate returns at once.
    isActive = true;
    gameObject()->SetActive(true);
    OnActivate();
}

void MapObject::Activate(ObjectType objType) {
    // Checked before objectType is written: a refused call keeps the old type, even when objType
    // differs.
    if (isActive || !CanActivate()) return;
    objectType = objType;
    isActive = true;
    gameObject()->SetActive(true);
    OnActivate();
}

void MapObject::Deactivate() {
    if (!isActive) return;
    // Cleared before the hook, so a nested Deactivate returns at once. The object itself is still
    // active while OnDeactivate runs.
    isActive = false;
    OnDeactivate();
    gameObject()->SetActive(false);
}

Vector3 MapObject::MyWorldPos() const { return transform()->position(); }
// The setters write the transform at once and leave timed changes running; a running change of the
// same kind writes over the value at its next step.
void MapObject::SetMyWorldPos(const Vector3& pos) { transform()->SetPosition(pos); }
Vector3 MapObject::MyLocalPos() const { return transform()->localPosition(); }
void MapObject::SetMyLocalPos(const Vector3& pos) { transform()->SetLocalPosition(pos); }
Vector3 MapObject::MyScale() const { return transform()->localScale(); }
void MapObject::SetMyScale(const Vector3& scale) { transform()->SetLocalScale(scale); }
Vector3 MapObject::MyWorldRotation() const { return transform()->eulerAngles(); }
void MapObject::SetMyWorldRotation(const Vector3& euler) { transform()->SetEulerAngles(euler); }
Vector3 MapObject::MyLocalRotation() const { return transform()->localEulerAngles(); }
void MapObject::SetMyLocalRotation(const Vector3& euler) { transform()->SetLocalEulerAngles(euler); }

// ---- the routines ---------------------------------------------------------------

namespace {

// Chooses between the caller's curve and the designer's curve for this kind of change; a null
// ownCurve means the designer's.
template <class Apply>
engine::Routine Change(float duration, const AnimationCurve* kindCurve, const AnimationCurve* ownCurve, Apply apply,
                       MapObject::Action onFinish) {
    if (ownCurve) return TimedChangeOwnCurve(duration, *ownCurve, std::move(apply), std::move(onFinish));
    return TimedChange(duration, kindCurve, std::move(apply), std::move(onFinish));
}

}  // namespace

// World and local moves share startPos, endPos and movementCor, so a new move in one space ends a
// running move in the other.
void MapObject::StartMove(Space space, const Vector3& start, const Vector3& target, float duration,
                          const AnimationCurve* ownCurve, Action onFinish) {
    startPos = start;
    endPos = target;
    // A duration of 0 or less becomes 0.001 s, so even an immediate move runs as a routine and
    // gets to its onFinish.
    duration = ChangeDuration(duration);
    // The old routine reads the same members and would otherwise move towards the new target
    // alongside the new one. Its onFinish is dropped with it.
    StopRoutine(movementCor);
    engine::Transform* t = transform();
    // The space is fixed when the move starts. From (0, 0, 0) to (4, 0, 0), a value of 0.25 gives
    // (1, 0, 0).
    auto apply = [this, t, space](float value) {
        const Vector3 p = Vector3::Lerp(startPos, endPos, value);
        if (space == Space::World) t->SetPosition(p);
        else t->SetLocalPosition(p);
    };
    movementCor = StartRoutine(Change(duration, &movementCurve, ownCurve, apply, std::move(onFinish)));
}

void MapObject::StartScale(const Vector3& start, const Vector3& target, float duration, const AnimationCurve* ownCurve,
                           Action onFinish) {
    startScale = start;
    endScale = target;
    duration = ChangeDuration(duration);
    StopRoutine(scaleCor);
    engine::Transform* t = transform();
    // Each axis is scaled on its own: from (1, 1, 1) to (3, 1, 1), a value of 0.5 gives (2, 1, 1).
    auto apply = [this, t](float value) { t->SetLocalScale(Vector3::Lerp(startScale, endScale, value)); };
    scaleCor = StartRoutine(Change(duration, &scaleCurve, ownCurve, apply, std::move(onFinish)));
}

// World and local turns share one pair of end points and one handle, so the latest turn wins
// whatever its space.
void MapObject::StartRotation(Space space, const Vector3& start, const Vector3& target, float duration,
                              const AnimationCurve* ownCurve, Action onFinish) {
    startRotation = start;
    endRotation = target;
    duration = ChangeDuration(duration);
    StopRoutine(rotationCor);
    engine::Transform* t = transform();
    auto apply = [this, t, space](float value) {
        // Euler angles are interpolated as plain numbers, so the turn follows the difference
        // between them: y from 0 to 270 passes 135 and does not take the shorter way back. A
        // target of 360 gives a full turn from 0.
        const Vector3 e = Vector3::Lerp(startRotation, endRotation, value);
        if (space == Space::World) t->SetEulerAngles(e);
        else t->SetLocalEulerAngles(e);
    };
    rotationCor = StartRoutine(Change(duration, &rotationCurve, ownCurve, apply, std::move(onFinish)));
}

// ---- the families -------------------------------------------------------------------

void MapObject::MoveWorldPos(const Vector3& target) { transform()->SetPosition(target); }
// Starts from where the object is now, so a move begun in the middle of another carries on from
// there.
void MapObject::MoveWorldPos(const Vector3& target, float duration, Action onFinish) {
    StartMove(Space::World, MyWorldPos(), target, duration, nullptr, std::move(onFinish));
}
// The start is the caller's and need not be the current position.
void MapObject::MoveWorldPos(const Vector3& start, const Vector3& target, float duration, Action onFinish) {
    StartMove(Space::World, start, target, duration, nullptr, std::move(onFinish));
}
// The given curve replaces movementCurve for this move alone.
void MapObject::MoveWorldPos(const AnimationCurve& curve, const Vector3& target, float duration, Action onFinish) {
    StartMove(Space::World, MyWorldPos(), target, duration, &curve, std::move(onFinish));
}

// Immediate, with no routine and no completion; a timed move under way is not stopped.
void MapObject::MoveLocalPos(const Vector3& target) { transform()->SetLocalPosition(target); }
void MapObject::MoveLocalPos(const Vector3& target, float duration, Action onFinish) {
    StartMove(Space::Local, MyLocalPos(), target, duration, nullptr, std::move(onFinish));
}
void MapObject::MoveLocalPos(const Vector3& start, const Vector3& target, float duration, Action onFinish) {
    StartMove(Space::Local, start, target, duration, nullptr, std::move(onFinish));
}
// Reads the start in local space, to match the space in which the steps write.
void MapObject::MoveLocalPos(const AnimationCurve& curve, const Vector3& target, float duration, Action onFinish) {
    StartMove(Space::Local, MyLocalPos(), target, duration, &curve, std::move(onFinish));
}

void MapObject::ChangeScale(const Vector3& target) { transform()->SetLocalScale(target); }
// Starts from the current scale, so reversing a half-finished change does not jump.
void MapObject::ChangeScale(const Vector3& target, float duration, Action onFinish) {
    StartScale(MyScale(), target, duration, nullptr, std::move(onFinish));
}
void MapObject::ChangeScale(const Vector3& start, const Vector3& target, float duration, Action onFinish) {
    StartScale(start, target, duration, nullptr, std::move(onFinish));
}
// The given curve replaces scaleCurve for this change alone.
void MapObject::ChangeScale(const AnimationCurve& curve, const Vector3& target, float duration, Action onFinish) {
    StartScale(MyScale(), target, duration, &curve, std::move(onFinish));
}

void MapObject::UpdateWorldRotation(const Vector3& target) { transform()->SetEulerAngles(target); }
// Starts from the world Euler angles as the transform reports them, and the way round depends on
// those numbers.
void MapObject::UpdateWorldRotation(const Vector3& target, float duration, Action onFinish) {
    StartRotation(Space::World, MyWorldRotation(), target, duration, nullptr, std::move(onFinish));
}
void MapObject::UpdateWorldRotation(const Vector3& start, const Vector3& target, float duration, Action onFinish) {
    StartRotation(Space::World, start, target, duration, nullptr, std::move(onFinish));
}
void MapObject::UpdateWorldRotation(const AnimationCurve& curve, const Vector3& target, float duration,
                                    Action onFinish) {
    StartRotation(Space::World, MyWorldRotation(), target, duration, &curve, std::move(onFinish));
}

void MapObject::UpdateLocalRotation(const Vector3& target) { transform()->SetLocalEulerAngles(target); }
// The same turn relative to the parent, so a parent that rotates meanwhile carries the object
// along.
void MapObject::UpdateLocalRotation(const Vector3& target, float duration, Action onFinish) {
    StartRotation(Space::Local, MyLocalRotation(), target, duration, nullptr, std::move(onFinish));
}
void MapObject::UpdateLocalRotation(const Vector3& start, const Vector3& target, float duration, Action onFinish) {
    StartRotation(Space::Local, start, target, duration, nullptr, std::move(onFinish));
}
// The given curve replaces rotationCurve for this turn alone.
void MapObject::UpdateLocalRotation(const AnimationCurve& curve, const Vector3& target, float duration,
                                    Action onFinish) {
    StartRotation(Space::Local, MyLocalRotation(), target, duration, &curve, std::move(onFinish));
}

// Sets the world rotation at once; a timed turn under way goes on and writes its own angles at its
// next step.
void MapObject::Look(const Vector3& direction) {
    transform()->SetRotation(engine::Quaternion::LookRotation(direction));
}

void MapObject::Look(const engine::Transform* target) {
    // A null target keeps the present rotation. The object is turned once and does not follow the
    // target afterwards.
    if (target) transform()->LookAt(*target);
}

}  // namespace Tavrin
