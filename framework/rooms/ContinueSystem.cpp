/*
 * Counts down to a stored end time and reports through four callbacks set by ResistAction, which
 * are skipped when empty. Started at 100 with a duration of 5, timeLimit is 105, and at 102 Update
 * reports 3 seconds left.
 */
#include "framework/rooms/ContinueSystem.h"

#include <utility>

#include "engine/core/Time.h"
#include "framework/core/PersistentEvent.h"

void ContinueSystem::ResistAction(CountDownAction countDown, Action timeOut, Action continued, Action cancel) {
    onCountDown = std::move(countDown);
    onTimeOut = std::move(timeOut);
    onContinue = std::move(continued);
    onCancel = std::move(cancel);
}

void ContinueSystem::StartCountDown(float duration) {
    counting = true;
    timeLimit = engine::Time::unscaledTime() + duration;
}

void ContinueSystem::Update() {
    if (!counting) return;
    const float now = engine::Time::unscaledTime();
    float left = timeLimit - now;
    if (now > timeLimit) {
        // Counting stops before the callback, so the time-out fires once and the callback may
        // start a new count.
        StopCounting();
        left = 0.0f;
        if (onTimeOut) onTimeOut();
    }
    if (onCountDown) onCountDown(left);
}

void ContinueSystem::DoContinue() {
    StopCounting();
    if (onContinue) onContinue();
}

void ContinueSystem::DoCancel() {
    StopCounting();
    if (onCancel) onCancel();
}

void ContinueSystem::Clear() { StopCounting(); }

void ContinueSystem::StopCounting() {
    counting = false;
    timeLimit = 0.0f;
}
