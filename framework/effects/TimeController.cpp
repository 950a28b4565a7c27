/*
 * Each change is stored in currentTimeScale and then passed to the engine by Apply. A fade is a
 * routine that writes the same field once per frame until its rate reaches 1. Starting a new fade
 * or calling UpdateTimeScale stops the running one, and a stopped fade does not reach its
 * onFinish.
 */
#include "framework/effects/TimeController.h"

#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

namespace Tavrin {

void TimeController::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("baseTimeScale", baseTimeScale);
    v("fadeCurve", fadeCurve);
}

void TimeController::Awake() {
    SingletonComponent::Awake();
    SetParent(GameStructureType::Common);
    currentTimeScale = baseTimeScale;
    Apply();
}

void TimeController::Apply() { engine::Time::SetTimeScale(currentTimeScale); }

void TimeController::ResetTimeScale() {
    currentTimeScale = baseTimeScale;
    Apply();
}

void TimeController::UpdateTimeScale(float scale) {
    currentTimeScale = scale;
    StopRoutine(cor);
    Apply();
}

void TimeController::SyncTimeScale() { Apply(); }

void TimeController::SlowTimeScale(float decrement) {
    // From 0.3, a decrement of 0.5 would give -0.2, so the result is 0.01.
    currentTimeScale = std::max(currentTimeScale - decrement, 0.01f);
    Apply();
}

void TimeController::RapidTimeScale(float increment) {
    currentTimeScale += increment;
    Apply();
}

void TimeController::FadeTimer(float end, float duration, Action onFinish) {
    FadeTimer(currentTimeScale, end, duration, std::move(onFinish));
}

void TimeController::FadeTimer(float start, float end, float duration, Action onFinish) {
    startScale = start;
    endScale = end;
    StopRoutine(cor);
    cor = StartRoutine(Fade(duration, std::move(onFinish)));
}

engine::Routine TimeController::Fade(float duration, Action onFinish) {
    float elapsed = 0.0f;
    for (;;) {
        elapsed += engine::Time::unscaledDeltaTime();
        // A duration of zero or less gives rate 1, which applies the end value in the first pass.
        const float rate = duration > 0.0f ? engine::Mathf::Clamp01(elapsed / duration) : 1.0f;
        // With an empty curve the fade is linear: from 1 to 0 over 2 seconds, it stands at 0.75
        // after 0.5 seconds.
        const float t = fadeCurve.length() > 0 ? fadeCurve.Evaluate(rate) : rate;
        currentTimeScale = engine::Mathf::Lerp(startScale, endScale, t);
        Apply();
        // Waiting before the exit test lets the end value last until the next frame before
        // onFinish runs.
        co_await engine::NextFrame{};
        if (rate >= 1.0f) break;
    }
    if (onFinish) onFinish();
}

}  // namespace Tavrin
