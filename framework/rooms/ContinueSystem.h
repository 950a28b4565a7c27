#pragma once
// The continue screen's count-down clock. It runs on the engine's unscaled
// time, so a paused or slowed game does not stretch the offer. The screen's
// buttons call DoContinue and DoCancel.

#include <functional>

#include "engine/core/Component.h"

class ContinueSystem : public engine::Behaviour {
public:
    using CountDownAction = std::function<void(float)>;
    using Action = std::function<void()>;

    void ResistAction(CountDownAction countDown, Action timeOut, Action continued, Action cancel);
    void StartCountDown(float duration);
    // While counting: the seconds left (never below 0), after the time-out call when time is up.
    void Update() override;

    void DoContinue();
    void DoCancel();
    // Stops counting without a callback.
    void Clear();

    bool IsCounting() const { return counting; }
    float TimeLimit() const { return timeLimit; }

private:
    void StopCounting();

    CountDownAction onCountDown;
    Action onTimeOut;
    Action onContinue;
    Action onCancel;
    bool counting = false;
    float timeLimit = 0.0f;
};
