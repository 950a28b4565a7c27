#pragma once
// A camera function that animates over unscaled time, optionally along a curve.

#include <functional>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Routine.h"
#include "framework/camera/CameraFunction.h"

namespace Tavrin {

class CameraAnimationFunction : public CameraFunction {
public:
    void Fields(engine::FieldVisitor& v) override;
    void StopAction() override;
    virtual void FinishAnimation() {}

    bool useAnimationCurve = false;
    engine::AnimationCurve animationCurve;

protected:
    // Calls action(rate) each frame (rate through the curve when it is used);
    // FinishAnimation runs on the frame after the rate reaches 1.
    void Play(float duration, std::function<void(float)> action);

    engine::RoutineHandle cor;
};

}  // namespace Tavrin
