/*
 * Changes a text's color over time or to a point on a curve. The timed overloads end in the one
 * that starts a routine, whose steps blend startColor into endColor and pass the result to the
 * overload that takes a single color.
 */
#include "framework/ui/BaseTextParts.h"

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "framework/math/TimedChange.h"

namespace Tavrin {

using engine::Color;

void BaseTextParts::Fields(engine::FieldVisitor& v) {
    UIParts::Fields(v);
    v("languageKey", languageKey);
    v("textColorCurve", textColorCurve);
}

void BaseTextParts::ChangeTextColor(const engine::AnimationCurve& curve, float rate) {
    // A curve value of 0.5 gives the color halfway between the two ends that the last timed change
    // stored.
    ChangeTextColor(Color::Lerp(startColor, endColor, curve.Evaluate(rate)));
}

void BaseTextParts::ChangeTextColor(const Color& target, float duration) {
    // Starting from the current color lets a new change take over from a running one without a
    // jump.
    ChangeTextColor(CurrentTextColor(), target, duration);
}

engine::RoutineHandle BaseTextParts::ChangeTextColor(const Color& start, const Color& target, float duration,
                                                     Action onFinish) {
    startColor = start;
    endColor = target;
    // The routine reads startColor and endColor at each step, so an old one left running would
    // blend between the new colors and write alongside the new routine.
    StopRoutine(colorCor);
    auto apply = [this](float value) { ChangeTextColor(Color::Lerp(startColor, endColor, value)); };
    colorCor = StartRoutine(TimedChange(ChangeDuration(duration), &textColorCurve, apply, std::move(onFinish)));
    return colorCor;
}

}  // namespace Tavrin
