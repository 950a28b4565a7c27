#pragma once
// The 3D chest of one chest-room slot: an idle hop, the lid opening and
// closing along its curve, and the squash-and-jump that settles it after
// the shuffle. Positions are local; scales are relative to the chest's own
// scale at creation.

#include "engine/core/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "framework/world/MapObject.h"

namespace Tavrin::ChestRoom {

class Chest : public MapObject {
public:
    // Lid angles about x (with the half turn about y the model is built for).
    static constexpr float kClosedLidAngle = 126.0f;
    static constexpr float kWaitHop = 10.0f;
    static constexpr float kJumpHeight = 110.0f;
    static constexpr float kHoldHeight = 100.0f;

    Chest() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    engine::Routine Wait();
    engine::Routine Open(float duration);
    engine::Routine Close(float duration);
    engine::Routine SetUp();

    void StartWaitAnimation();
    void StopWaitAnimation();
    bool IsWaiting() const;
    // Back to rest: closed lid, base pose (a fresh visit reuses pooled chests).
    void ResetPose();

    // Designer-set.
    engine::Ref<MapObject> cover;
    engine::AnimationCurve openCurve;
    engine::AnimationCurve jumpSpeedCurve;
    engine::AnimationCurve landSpeedCurve;

private:
    engine::Vector3 Scaled(float x, float y) const { return {baseScale.x * x, baseScale.y * y, baseScale.z}; }
    engine::Routine RunLid(float from, float to, float duration);

    engine::RoutineHandle waitCor;
    engine::Vector3 restPos;
    engine::Vector3 baseScale = engine::Vector3::one;
};

}  // namespace Tavrin::ChestRoom
