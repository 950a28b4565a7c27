#pragma once
// Owns the game's time scale: set it, slow it down, speed it up, or fade it
// along a curve. Fades measure unscaled time, so a fade to 0 still ends.

#include <functional>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Routine.h"
#include "framework/core/SingletonComponent.h"

namespace Tavrin {

class TimeController : public SingletonComponent<TimeController> {
public:
    using Action = std::function<void()>;

    TimeController() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    void ResetTimeScale();
    // Ends a running fade at `scale`.
    void UpdateTimeScale(float scale);
    void SyncTimeScale();
    // Never below 0.01.
    void SlowTimeScale(float decrement);
    void RapidTimeScale(float increment);
    void FadeTimer(float end, float duration, Action onFinish = {});
    void FadeTimer(float start, float end, float duration, Action onFinish = {});

    float CurrentTimeScale() const { return currentTimeScale; }

    // Designer-set.
    float baseTimeScale = 1.0f;
    engine::AnimationCurve fadeCurve;

private:
    void Apply();
    engine::Routine Fade(float duration, Action onFinish);

    float currentTimeScale = 1.0f;
    engine::RoutineHandle cor;
    float startScale = 1.0f;
    float endScale = 1.0f;
};

}  // namespace Tavrin
