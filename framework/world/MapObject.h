#pragma once
// Base of the framework's world objects: activation that subclasses hook
// into, timed moves, scale changes and turns along designer curves, and
// collision forwarding.
//
// Timed changes follow one pattern (TimedChange.h): a duration of 0 or less
// becomes 0.001 s, a running change of the same kind is stopped, the first
// step runs at once and the completion runs on the frame after the rate
// reaches 1. Kinds: movement (world and local position), scale, rotation
// (world and local Euler angles, blended as vectors).

#include <functional>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "framework/pooling/SpawnerTypes.h"

namespace Tavrin {

class MapObject : public engine::Behaviour {
public:
    using Action = std::function<void()>;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    virtual void Show() {}
    virtual void Hide() {}
    virtual bool CanActivate() { return true; }
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    // The other body's node of a contact or trigger; subclasses call these
    // from their physics messages.
    virtual void OnCollidedEnter(engine::Transform* /*other*/) {}
    virtual void OnHittedEnter(engine::Transform* /*other*/) {}
    // Forms for the physics messages: the other body's node, the trigger
    // collider's node.
    void OnCollidedEnter(const engine::Collision& collision);
    void OnCollidedEnter(const engine::Collision2D& collision);
    void OnHittedEnter(engine::Collider& collider);
    void OnHittedEnter(engine::Collider2D& collider);

    void Activate();
    // Stores objType before the object is activated; does nothing, objType
    // included, when already active.
    void Activate(ObjectType objType);
    void Deactivate();

    MapObjType MyMapObjType() const { return mapObjType; }
    ObjectType MyObjectType() const { return objectType; }
    SpawnerType MySpawnerType() const { return spawnerType; }
    void SetMySpawnerType(SpawnerType type) { spawnerType = type; }
    bool IsActive() const { return isActive; }

    // Pose; rotations as Euler angles in degrees.
    engine::Vector3 MyWorldPos() const;
    void SetMyWorldPos(const engine::Vector3& pos);
    engine::Vector3 MyLocalPos() const;
    void SetMyLocalPos(const engine::Vector3& pos);
    engine::Vector3 MyScale() const;
    void SetMyScale(const engine::Vector3& scale);
    engine::Vector3 MyWorldRotation() const;
    void SetMyWorldRotation(const engine::Vector3& euler);
    engine::Vector3 MyLocalRotation() const;
    void SetMyLocalRotation(const engine::Vector3& euler);

    void MoveWorldPos(const engine::Vector3& target);
    void MoveWorldPos(const engine::Vector3& target, float duration, Action onFinish = {});
    void MoveWorldPos(const engine::Vector3& start, const engine::Vector3& target, float duration,
                      Action onFinish = {});
    void MoveWorldPos(const engine::AnimationCurve& curve, const engine::Vector3& target, float duration,
                      Action onFinish = {});

    void MoveLocalPos(const engine::Vector3& target);
    void MoveLocalPos(const engine::Vector3& target, float duration, Action onFinish = {});
    void MoveLocalPos(const engine::Vector3& start, const engine::Vector3& target, float duration,
                      Action onFinish = {});
    void MoveLocalPos(const engine::AnimationCurve& curve, const engine::Vector3& target, float duration,
                      Action onFinish = {});

    void ChangeScale(const engine::Vector3& target);
    void ChangeScale(const engine::Vector3& target, float duration, Action onFinish = {});
    void ChangeScale(const engine::Vector3& start, const engine::Vector3& target, float duration,
                     Action onFinish = {});
    void ChangeScale(const engine::AnimationCurve& curve, const engine::Vector3& target, float duration,
                     Action onFinish = {});

    void UpdateWorldRotation(const engine::Vector3& target);
    void UpdateWorldRotation(const engine::Vector3& target, float duration, Action onFinish = {});
    void UpdateWorldRotation(const engine::Vector3& start, const engine::Vector3& target, float duration,
                             Action onFinish = {});
    void UpdateWorldRotation(const engine::AnimationCurve& curve, const engine::Vector3& target, float duration,
                             Action onFinish = {});

    void UpdateLocalRotation(const engine::Vector3& target);
    void UpdateLocalRotation(const engine::Vector3& target, float duration, Action onFinish = {});
    void UpdateLocalRotation(const engine::Vector3& start, const engine::Vector3& target, float duration,
                             Action onFinish = {});
    void UpdateLocalRotation(const engine::AnimationCurve& curve, const engine::Vector3& target, float duration,
                             Action onFinish = {});

    void Look(const engine::Vector3& direction);
    void Look(const engine::Transform* target);

    // Designer-set.
    MapObjType mapObjType = MapObjType::ThreeD;
    engine::AnimationCurve movementCurve;
    engine::AnimationCurve scaleCurve;
    engine::AnimationCurve rotationCurve;
    bool hideOnAwake = false;

protected:
    enum class Space { World, Local };
    void StartMove(Space space, const engine::Vector3& start, const engine::Vector3& target, float duration,
                   const engine::AnimationCurve* ownCurve, Action onFinish);
    void StartScale(const engine::Vector3& start, const engine::Vector3& target, float duration,
                    const engine::AnimationCurve* ownCurve, Action onFinish);
    void StartRotation(Space space, const engine::Vector3& start, const engine::Vector3& target, float duration,
                       const engine::AnimationCurve* ownCurve, Action onFinish);

    ObjectType objectType = ObjectType::Null;
    SpawnerType spawnerType = SpawnerType::MapObject;
    bool isActive = false;

    engine::Vector3 startPos, endPos;
    engine::Vector3 startScale, endScale;
    engine::Vector3 startRotation, endRotation;
    engine::RoutineHandle movementCor, scaleCor, rotationCor;
};

}  // namespace Tavrin
