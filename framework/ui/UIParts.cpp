/*
 * Gives widgets their life cycle and runs their timed moves, scale changes and turns as routines.
 * A timed change notes its end points, stops the routine held for its kind and starts a new one
 * whose steps interpolate between them. Moves, scale changes and turns have separate handles, so
 * the three can run together, while a new change replaces an earlier one of its own kind. Awake
 * finds the rect transform; without one, anchored moves act on the local position.
 */
#include "framework/ui/UIParts.h"

#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/core/TypeRegistry.h"
#include "framework/math/TimedChange.h"

namespace Tavrin {

using engine::AnimationCurve;
using engine::Vector2;
using engine::Vector3;

namespace {

// A caller's curve takes the place of the designer's curve for that kind of change. With ownCurve
// given, kindCurve is not read and may be null.
template <class Apply>
engine::Routine Change(float duration, const AnimationCurve* kindCurve, const AnimationCurve* ownCurve, Apply apply,
                       UIParts::Action onFinish) {
    if (ownCurve) return TimedChangeOwnCurve(duration, *ownCurve, std::move(apply), std::move(onFinish));
    return TimedChange(duration, kindCurve, std::move(apply), std::move(onFinish));
}

}  // namespace

void UIParts::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("hideOnAwake", hideOnAwake);
    v("movementCurve", movementCurve);
    v("scaleCurve", scaleCurve);
    v("rotationCurve", rotationCurve);
}

void UIParts::Awake() {
    // Null on an object with a plain transform; width and height then stay 0 until ChangeSize sets
    // them.
    rectTrans.Reset(dynamic_cast<engine::RectTransform*>(transform()));
    if (rectTrans) {
        const engine::Rect r = rectTrans->rect();
        width = r.width;
        height = r.height;
    }
    isActive = true;
    // Runs after the fields are set, since Hide is virtual and a derived part may use them.
    if (hideOnAwake) Hide();
}

void UIParts::Activate() {
    if (!CanActivate()) return;
    // Comes before the hook, so that OnActivate works on an active object.
    gameObject()->SetActive(true);
    OnActivate();
}

void UIParts::Deactivate() {
    // The hook runs while the object is still active, in the reverse order of Activate.
    OnDeactivate();
    gameObject()->SetActive(false);
}

void UIParts::ChangeSize(const Vector2& size) {
    width = size.x;
    height = size.y;
    if (rectTrans) rectTrans->SetSizeDelta(size);
}

void UIParts::StopAllRoutines() {
    StopRoutine(movementCor);
    StopRoutine(scaleCor);
    StopRoutine(rotationCor);
}

void UIParts::SetParent(engine::Transform* node) {
    if (transform()->parent()) transform()->SetParent(nullptr, true);
    transform()->SetParent(node, true);
}

Vector3 UIParts::MyLocalPos() const { return transform()->localPosition(); }
Vector3 UIParts::MyWorldPos() const { return transform()->position(); }
Vector2 UIParts::MyAnchoredPos() const {
    // Without a rect transform the local x and y stand in, matching what MovePositionOnAnchor
    // writes.
    return rectTrans ? rectTrans->anchoredPosition() : transform()->localPosition().xy();
}
Vector3 UIParts::LocalScale() const { return transform()->localScale(); }

// Sets the position at once and does not stop a timed move, whose next step writes over it.
void UIParts::MovePosition(const Vector3& pos) { transform()->SetPosition(pos); }
void UIParts::MoveLocalPosition(const Vector3& pos) { transform()->SetLocalPosition(pos); }
void UIParts::MovePositionOnAnchor(const Vector2& pos) {
    if (rectTrans) rectTrans->SetAnchoredPosition(pos);
    else transform()->SetLocalPosition({pos.x, pos.y, transform()->localPosition().z});
}

void UIParts::StartMove(const Vector2& start, const Vector2& target, float duration, const AnimationCurve* ownCurve,
                        Action onFinish) {
    startPos = start;
    endPos = target;
    // The step reads startPos and endPos through this, so an old move left running would follow
    // the new end points too. Once stopped, it no longer reaches its own onFinish.
    StopRoutine(movementCor);
    // From (0, 0) to (0, -200), a value of 0.5 gives (0, -100).
    auto apply = [this](float value) { MovePositionOnAnchor(Vector2::Lerp(startPos, endPos, value)); };
    movementCor = StartRoutine(Change(ChangeDuration(duration), &movementCurve, ownCurve, apply, std::move(onFinish)));
}

void UIParts::MovePosition(const Vector2& target, float duration, Action onFinish) {
    StartMove(MyAnchoredPos(), target, duration, nullptr, std::move(onFinish));
}
void UIParts::MovePosition(const Vector2& start, const Vector2& target, float duration, Action onFinish) {
    StartMove(start, target, duration, nullptr, std::move(onFinish));
}
void UIParts::MovePosition(const AnimationCurve& curve, const Vector2& target, float duration, Action onFinish) {
    StartMove(MyAnchoredPos(), target, duration, &curve, std::move(onFinish));
}

void UIParts::MoveWorldPosition(const AnimationCurve& curve, const Vector3& target, float duration,
                                Action onFinish) {
    const Vector3 start = MyWorldPos();
    // Shares movementCor with the anchored moves, so either kind of move replaces the other. The
    // end points are captured by value here, which leaves startPos and endPos alone.
    StopRoutine(movementCor);
    engine::Transform* t = transform();
    auto apply = [t, start, target](float value) { t->SetPosition(Vector3::Lerp(start, target, value)); };
    movementCor = StartRoutine(Change(ChangeDuration(duration), nullptr, &curve, apply, std::move(onFinish)));
}

void UIParts::ChangeScale(const Vector3& scale) { transform()->SetLocalScale(scale); }
void UIParts::ChangeScale(const Vector3& target, float duration, Action onFinish) {
    ChangeScale(LocalScale(), target, duration, std::move(onFinish));
}
void UIParts::ChangeScale(const Vector3& start, const Vector3& target, float duration, Action onFinish) {
    startScale = start;
    endScale = target;
    StopRoutine(scaleCor);
    engine::Transform* t = transform();
    auto apply = [this, t](float value) { t->SetLocalScale(Vector3::Lerp(startScale, endScale, value)); };
    scaleCor = StartRoutine(TimedChange(ChangeDuration(duration), &scaleCurve, apply, std::move(onFinish)));
}

void UIParts::Rotate(const Vector3& angles) { transform()->SetLocalEulerAngles(angles); }

void UIParts::StartRotation(float deg, float duration, const AnimationCurve* ownCurve, Action onFinish) {
    startAngle = transform()->localEulerAngles();
    // Changes z alone: from (10, 20, 30) with deg 90, the end is (10, 20, 90).
    endAngle = {startAngle.x, startAngle.y, deg};
    StopRoutine(rotationCor);
    engine::Transform* t = transform();
    // Interpolates the angles as plain numbers, not along the shorter arc: z from 350 to 10 passes
    // through 180.
    auto apply = [this, t](float value) { t->SetLocalEulerAngles(Vector3::Lerp(startAngle, endAngle, value)); };
    rotationCor = StartRoutine(Change(duration, &rotationCurve, ownCurve, apply, std::move(onFinish)));
}

void UIParts::Rotate(float deg, float duration, Action onFinish) {
    StartRotation(deg, duration, nullptr, std::move(onFinish));
}
void UIParts::Rotate(const AnimationCurve& curve, float deg, float duration, Action onFinish) {
    StartRotation(deg, duration, &curve, std::move(onFinish));
}

}  // namespace Tavrin
