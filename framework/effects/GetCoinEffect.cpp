/*
 * Sends out a burst of pooled coin images, each flown by its own routine. PlayEffect pops the
 * coins, PlayAnimation picks a random target and pause for each, and Fly runs the spread, the
 * pause and the optional gathering, then deactivates the coin.
 */
#include "framework/effects/GetCoinEffect.h"

#include <memory>

#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "feedback/TavrinVibration.h"

using engine::Vector2;
using engine::Vector3;

void GetCoinEffect::Fields(engine::FieldVisitor& v) {
    UIParts::Fields(v);
    v("circleDistance", circleDistance);
    v("gatherToIcon", gatherToIcon);
    v("gatherPoint", gatherPoint);
    v("gatherCurve", gatherCurve);
    v("myCamera", myCamera);
}

void GetCoinEffect::Awake() {
    spawner.Reset(GetComponent<Tavrin::Spawner>());
    UIParts::Awake();
}

void GetCoinEffect::PlayEffect(int amount) {
    if (!spawner) return;
    for (int i = 0; i < amount; ++i) {
        engine::Transform* t = spawner->Pop();
        Tavrin::ImageParts* coin = t ? t->gameObject()->GetComponent<Tavrin::ImageParts>() : nullptr;
        // The burst ends early when the spawner yields no coin; those already launched carry on.
        if (!coin) return;
        coin->MoveLocalPosition(Vector3::zero);
        PlayAnimation(coin, Vector3::zero);
    }
}

// The gather point wins, then the set camera, then the main one. The position is read once at
// launch, so a coin does not follow an icon that moves later.
Vector3 GetCoinEffect::IconPos() const {
    if (!gatherToIcon) return Vector3::zero;
    if (gatherPoint) return gatherPoint->MyWorldPos();
    engine::Camera* camera = myCamera ? myCamera.get() : engine::Camera::main();
    return camera ? camera->ViewportToScreenPoint({kIconViewportX, kIconViewportY, 0.0f}) : Vector3::zero;
}

void GetCoinEffect::PlayAnimation(Tavrin::ImageParts* target, const Vector3& start) {
    if (!target) return;
    // With a distance of 100, a random point of (0.3, -0.4) puts the coin 30 right of and 40 below
    // the start.
    const Vector2 spread = engine::Random::insideUnitCircle() * circleDistance;
    const Vector3 pos{start.x + spread.x, start.y + spread.y, start.z};
    target->ChangeScale(Vector3::one);
    target->Activate();
    const float hold = engine::Random::Range(kMinHold, kMaxHold);
    // On the coin: its flight ends with it, and a coin goes back to the pool
    // (inactive) only when its flight is over.
    target->StartRoutine(Fly(target, start, pos, hold, gatherToIcon, IconPos(), gatherCurve));
}

engine::Routine GetCoinEffect::Fly(engine::Ref<Tavrin::ImageParts> coin, Vector3 start, Vector3 pos, float hold,
                                   bool gather, Vector3 iconPos, engine::AnimationCurve curve) {
    // The moves' completions hold the flag; what is awaited captures only a
    // plain pointer to it (GCC 12 may destroy the captures of an awaited
    // temporary twice).
    auto arrived = std::make_shared<bool>(false);
    bool* flag = arrived.get();
    coin->MovePosition(start.xy(), pos.xy(), kSpreadDuration, [arrived] { *arrived = true; });
    co_await engine::Until{[flag] { return *flag; }};
    co_await engine::Seconds{hold};
    // The coin may have been destroyed during the pause, so it is checked again here.
    if (coin && gather) {
        *flag = false;
        // The flag is cleared before this move starts; still true from the spread, it would end
        // the next wait at once. A gathering coin takes about 0.8 to 0.925 seconds in all.
        coin->MoveWorldPosition(curve, iconPos, kGatherDuration, [arrived] { *arrived = true; });
        co_await engine::Until{[flag] { return *flag; }};
        if (TavrinVibration* vibration = TavrinVibration::Instance()) vibration->LightVibrate();
    }
    if (coin) coin->Deactivate();
}
