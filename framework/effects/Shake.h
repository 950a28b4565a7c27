#pragma once
// Shakes the camera by a random offset that fades out linearly. Only one
// offset is ever applied: each step first takes the last one back, and the
// first step of the next shake removes what the previous one left.

#include "engine/core/Vector3.h"
#include "framework/camera/CameraAnimationFunction.h"

namespace Tavrin {

class Shake : public CameraAnimationFunction {
public:
    Shake() { functionType = CameraFunctionType::SHAKE; }
    void Awake() override;
    // conditions: {size, duration in seconds}.
    void PlayAction(CameraConditions conditions) override;

    bool IsShaking() const { return isShaking; }
    const engine::Vector3& PrevShake() const { return prevShake; }

private:
    void Step();
    engine::Transform* Moved() const;

    engine::Vector3 prevShake;
    float shakeSize = 0.0f;
    bool isShaking = false;
    float shakeFinishTime = 0.0f;
    float shakeDuration = 0.0f;
};

}  // namespace Tavrin
