/*
 * Runs a timed change for derived functions and holds its handle, so that StopAction can end it.
 */
#include "framework/camera/CameraAnimationFunction.h"

#include "framework/math/TimedChange.h"

namespace Tavrin {

void CameraAnimationFunction::Fields(engine::FieldVisitor& v) {
    CameraFunction::Fields(v);
    v("useAnimationCurve", useAnimationCurve);
    v("animationCurve", animationCurve);
}

void CameraAnimationFunction::StopAction() { StopRoutine(cor); }

void CameraAnimationFunction::Play(float duration, std::function<void(float)> action) {
    // A null curve leaves the rate as it is. Play doesn't stop an earlier routine, so callers do
    // that first.
    cor = StartRoutine(TimedChange(duration, useAnimationCurve ? &animationCurve : nullptr, std::move(action),
                                   [this] { FinishAnimation(); }, ChangeClock::Unscaled));
}

}  // namespace Tavrin
