#pragma once
// The timed change every map object and UI part runs: each frame the rate is
// elapsed ÷ duration (clamped to 0..1) and `apply` gets the curve's value at
// that rate; the completion runs on the frame after the rate reaches 1. The
// first step runs inside the call that starts the routine. A duration of 0 or
// less gives rate 1 at once (callers that want the 0.001 s floor apply it).

#include <functional>
#include <utility>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Mathf.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace Tavrin {

// Durations of 0 or less would divide by zero; they become this.
inline constexpr float kMinimumChangeDuration = 0.001f;

inline float ChangeDuration(float duration) { return duration <= 0.0f ? kMinimumChangeDuration : duration; }

enum class ChangeClock { Scaled, Unscaled };

// The loop behind both forms: `eval` turns the rate into the value applied.
template <class Eval, class Apply>
engine::Routine TimedChangeWith(float duration, Eval eval, Apply apply, std::function<void()> onFinish,
                                ChangeClock clock) {
    float elapsed = 0.0f;
    for (;;) {
        elapsed += clock == ChangeClock::Scaled ? engine::Time::deltaTime() : engine::Time::unscaledDeltaTime();
        const float rate = duration > 0.0f ? engine::Mathf::Clamp01(elapsed / duration) : 1.0f;
        apply(eval(rate));
        co_await engine::NextFrame{};
        if (rate >= 1.0f) break;
    }
    if (onFinish) onFinish();
}

// `curve` null: the plain rate. The curve must outlive the routine (a field of
// the component the routine runs on), or go through TimedChangeOwnCurve.
template <class Apply>
engine::Routine TimedChange(float duration, const engine::AnimationCurve* curve, Apply apply,
                            std::function<void()> onFinish, ChangeClock clock = ChangeClock::Scaled) {
    auto eval = [curve](float rate) { return curve ? curve->Evaluate(rate) : rate; };
    return TimedChangeWith(duration, eval, std::move(apply), std::move(onFinish), clock);
}

// The same with a curve the routine keeps for itself (a caller's curve).
template <class Apply>
engine::Routine TimedChangeOwnCurve(float duration, engine::AnimationCurve curve, Apply apply,
                                    std::function<void()> onFinish, ChangeClock clock = ChangeClock::Scaled) {
    auto eval = [curve = std::move(curve)](float rate) { return curve.Evaluate(rate); };
    return TimedChangeWith(duration, std::move(eval), std::move(apply), std::move(onFinish), clock);
}

}  // namespace Tavrin
