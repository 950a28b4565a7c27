/*
 * Both Update and the routine begun by StartTouchInfoCor read the touch and pass it to OnTap.
 * OnTap updates the positions, the drag vectors and the touch time, then Notify hands them to the
 * provider. Init should come first, since it sets the provider and the screen length that
 * positions are divided by.
 */
#include "framework/input/PlayerOperationObserver.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Vector2.h"
#include "engine/platform/Input.h"
#include "framework/input/TapUtility.h"

namespace Tavrin {

using engine::Vector2;

namespace {
// Each axis is limited on its own, so a diagonal drag can reach (1, 1), which is longer than 1.
Vector2 ClampEach(const Vector2& v) {
    return {engine::Mathf::Clamp(v.x, -1.0f, 1.0f), engine::Mathf::Clamp(v.y, -1.0f, 1.0f)};
}
}  // namespace

void PlayerOperationObserver::Fields(engine::FieldVisitor& v) {
    Observer::Fields(v);
    v("adaptRatio", adaptRatio);
    v("provider", provider);
}

void PlayerOperationObserver::Init(ActorProvider* target, AdaptRatio ratio) {
    provider.Reset(target);
    adaptRatio = ratio;
    // Both axes share this one length, so equal pixel distances stay equal in x and y.
    const float length = static_cast<float>(ratio == AdaptRatio::Width ? engine::Input::screenWidth()
                                                                       : engine::Input::screenHeight());
    screenWidth = length;
    screenHeight = length;
}

bool PlayerOperationObserver::IsOperational() const {
    return provider && provider->MyState() == ActorState::State::Operational;
}

void PlayerOperationObserver::Update() {
    if (!IsOperational()) return;
    touchInfo = TapUtility::GetTouchInfo();
    if (touchInfo != TouchInfo::None) OnTap(touchInfo);
}

Vector2 PlayerOperationObserver::NormalizedTouchPosition() const {
    const Vector2 p = TapUtility::GetTouchPosition();
    // Without Init the lengths are 0; stay at the origin rather than divide by zero.
    if (screenWidth <= 0.0f || screenHeight <= 0.0f) return Vector2::zero;
    return {p.x / screenWidth, p.y / screenHeight};
}

void PlayerOperationObserver::OnTap(TouchInfo info) {
    switch (info) {
        case TouchInfo::Moved:
        case TouchInfo::Stationary:
            touchTime += engine::Time::unscaledDeltaTime();
            // The old position must be saved before touchPos is overwritten, or the step since the
            // last call would be zero.
            prevTouchPos = touchPos;
            touchPos = NormalizedTouchPosition();
            // On a length of 1000 pixels, a drag from x = 200 to x = 450 gives 2 * (0.45 - 0.2) =
            // 0.5. Half the length already reaches the limit of 1.
            normalizedDistanceToDrag = ClampEach(2.0f * (touchPos - baseTouchPos));
            normalizedDistanceToPrevTapPos = ClampEach(2.0f * (touchPos - prevTouchPos));
            break;
        case TouchInfo::Began:
            touchTime = 0.0f;
            touchPos = baseTouchPos = NormalizedTouchPosition();
            normalizedDistanceToDrag = normalizedDistanceToPrevTapPos = Vector2::zero;
            break;
        // touchTime and the positions stay as they were, so the provider learns how long the touch
        // lasted.
        case TouchInfo::Ended:
            normalizedDistanceToDrag = normalizedDistanceToPrevTapPos = Vector2::zero;
            break;
        default:
            // Returning here skips Notify, so other phases do not reach the provider.
            return;
    }
    Notify();
}

void PlayerOperationObserver::Notify() {
    if (provider)
        provider->UpdateOperationState(touchInfo, normalizedDistanceToDrag, normalizedDistanceToPrevTapPos, touchTime);
}

void PlayerOperationObserver::StartTouchInfoCor() {
    // Stopping the old routine first keeps one touch from being counted twice per frame.
    StopRoutine(touchCor);
    touchCor = StartRoutine(UpdateTouchInfo());
}

void PlayerOperationObserver::StopTouchInfoCor() { StopRoutine(touchCor); }

engine::Routine PlayerOperationObserver::UpdateTouchInfo() {
    const TouchInfo first = TapUtility::GetTouchInfo();
    if (first == TouchInfo::Moved || first == TouchInfo::Stationary || first == TouchInfo::Ended) {
        // A touch that started before the routine counts as a fresh one.
        touchInfo = TouchInfo::Began;
        OnTap(TouchInfo::Began);
    }
    for (;;) {
        co_await engine::NextFrame{};
        touchInfo = TapUtility::GetTouchInfo();
        // Leaving the Operational state ends the routine for good; StartTouchInfoCor has to be
        // called again to resume.
        if (!IsOperational()) co_return;
        if (touchInfo != TouchInfo::None) OnTap(touchInfo);
    }
}

}  // namespace Tavrin
