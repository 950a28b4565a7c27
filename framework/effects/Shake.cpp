/*
 * PlayAction stores a shake's size and end time, then hands Step to Play as the callback that runs
 * while the shake lasts. Step moves the target camera's transform, or this object's own when no
 * camera is set. prevShake carries the applied offset from one step to the next.
 */
#include "framework/effects/Shake.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Tavrin {

using engine::Vector3;

void Shake::Awake() {
    CameraFunction::Awake();
    functionType = CameraFunctionType::SHAKE;
}

engine::Transform* Shake::Moved() const {
    engine::Camera* camera = targetCamera.get();
    return camera ? camera->transform() : transform();
}

void Shake::PlayAction(CameraConditions conditions) {
    if (conditions.size() != 2) {
        engine::Log::Error("error. wrong the amount of this parameter");
        return;
    }
    isShaking = true;
    shakeSize = conditions[0];
    shakeDuration = conditions[1];
    shakeFinishTime = engine::Time::time() + shakeDuration;
    StopRoutine(cor);
    Play(shakeDuration, [this](float) { Step(); });
}

void Shake::Step() {
    const float now = engine::Time::time();
    if (isShaking && now > shakeFinishTime) isShaking = false;
    engine::Transform* t = Moved();
    // Subtracting the last offset keeps movement made by other code since then and stops the
    // offsets from adding up.
    Vector3 pos = t->position() - prevShake;
    Vector3 offset = Vector3::zero;
    if (isShaking) {
        // A zero duration has nothing left to fade; it must not divide by zero.
        const float left =
            shakeDuration > 0.0f ? engine::Mathf::Clamp01((shakeFinishTime - now) / shakeDuration) : 0.0f;
        // With size 2 and duration 4, one second before the end left is 0.25 and the offset is 0.5
        // long.
        offset = engine::Random::onUnitSphere() * (shakeSize * left);
    }
    prevShake = offset;
    t->SetPosition(pos + offset);
}

}  // namespace Tavrin
