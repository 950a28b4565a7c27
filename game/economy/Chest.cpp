/*
 * Animates a chest with routines that start timed moves and scale changes, then wait out their
 * lengths. Every pose is built from the rest position and scale read in Awake, so repeated
 * animations do not drift. The idle hop runs in its own routine under waitCor, while Open, Close
 * and SetUp are routines for the caller to run.
 */
#include "game/economy/Chest.h"

#include <memory>

#include "engine/core/GameObject.h"

namespace Tavrin::ChestRoom {

using engine::Vector3;

void Chest::Fields(engine::FieldVisitor& v) {
    MapObject::Fields(v);
    v("cover", cover);
    v("openCurve", openCurve);
    v("jumpSpeedCurve", jumpSpeedCurve);
    v("landSpeedCurve", landSpeedCurve);
}

void Chest::Awake() {
    MapObject::Awake();
    restPos = MyLocalPos();
    baseScale = MyScale();
}

void Chest::ResetPose() {
    StopWaitAnimation();
    SetMyLocalPos(restPos);
    SetMyScale(baseScale);
    if (MapObject* lid = cover.get()) lid->SetMyLocalRotation({kClosedLidAngle, 180.0f, 0.0f});
}

// Waits for the lid's completion callback, and also gives up when the lid is destroyed or
// inactive; otherwise a turn that never completes would hold Open or Close forever.
engine::Routine Chest::RunLid(float from, float to, float duration) {
    MapObject* lid = cover.get();
    if (!lid) co_return;
    // The curve form below takes no start angle, so the lid is posed first.
    lid->SetMyLocalRotation({from, 180.0f, 0.0f});
    // Shared: the lid may finish after this routine was stopped.
    auto done = std::make_shared<bool>(false);
    lid->UpdateLocalRotation(openCurve, {to, 180.0f, 0.0f}, duration, [done] { *done = true; });
    engine::Ref<MapObject> watched(lid);
    while (!*done && watched && watched->gameObject()->activeInHierarchy()) co_await engine::NextFrame{};
}

// Never finishes by itself; it has to be stopped through waitCor. A hop starts every 1.5 s, of
// which the move takes 0.5 s.
engine::Routine Chest::Wait() {
    co_await engine::Seconds{0.75f};
    for (;;) {
        MoveLocalPos(restPos, restPos + Vector3(0.0f, kWaitHop, 0.0f), 0.5f);
        co_await engine::Seconds{0.75f};
        co_await engine::Seconds{0.75f};
    }
}

engine::Routine Chest::Open(float duration) {
    co_await RunLid(kClosedLidAngle, 0.0f, duration);
    co_await engine::Seconds{0.2f};
}

// Takes about 0.8 s longer than duration: 0.2 s to squash, 0.2 s to recover and a 0.4 s pause. A
// duration of 0.3 gives roughly 1.1 s.
engine::Routine Chest::Close(float duration) {
    co_await RunLid(0.0f, kClosedLidAngle, duration);
    ChangeScale(baseScale, Scaled(1.2f, 0.8f), 0.2f);
    co_await engine::Seconds{0.2f};
    ChangeScale(Scaled(1.2f, 0.8f), baseScale, 0.2f);
    co_await engine::Seconds{0.2f};
    co_await engine::Seconds{0.4f};
}

engine::Routine Chest::SetUp() {
    ChangeScale(baseScale, Scaled(1.3f, 0.7f), 0.15f);
    co_await engine::Seconds{0.15f};
    co_await engine::Seconds{0.15f};
    MoveLocalPos(jumpSpeedCurve, restPos + Vector3(0.0f, kJumpHeight, 0.0f), 0.2f);
    ChangeScale(Scaled(1.3f, 0.7f), Scaled(0.6f, 1.4f), 0.15f);
    co_await engine::Seconds{0.15f};
    co_await engine::Seconds{0.075f};
    ChangeScale(Scaled(0.6f, 1.4f), baseScale, 0.1f);
    co_await engine::Seconds{0.1f};
    // The 0.2 s jump began 0.325 s ago, so its steps are over and cannot overwrite this height.
    SetMyLocalPos(restPos + Vector3(0.0f, kHoldHeight, 0.0f));
    co_await engine::Seconds{0.1f};
    MoveLocalPos(landSpeedCurve, restPos, 0.15f);
    co_await engine::Seconds{0.15f};
    SetMyLocalPos(restPos);
}

void Chest::StartWaitAnimation() {
    StopWaitAnimation();
    // An inactive chest starts no routine, and IsWaiting then stays false.
    if (gameObject()->activeInHierarchy()) waitCor = StartRoutine(Wait());
}

void Chest::StopWaitAnimation() {
    StopRoutine(waitCor);
}

bool Chest::IsWaiting() const { return engine::RoutineScheduler::IsRunning(waitCor); }

}  // namespace Tavrin::ChestRoom
