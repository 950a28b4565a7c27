/*
 * Offers a timed skip: activation pops the button in and starts a countdown, and whichever comes
 * first, the countdown's end, a press on the hider or a paid-out video, hides it through
 * Deactivate.
 */
#include "game/stages/SkipButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Vector3.h"
#include "feedback/TavrinVibration.h"
#include "framework/core/TavrinAdManager.h"
#include "game/stages/Stage.h"
#include "game/stages/ThisStageManager.h"
#include "services/ads/AdManager.h"

using Lumetta::Ads::AdManager;

void SkipButton::Activate() {
    ButtonParts::Activate();
    // Under an inactive parent the button is not on screen, so there is no pop, vibration or
    // countdown.
    if (!gameObject()->activeInHierarchy()) return;
    ChangeScale(engine::Vector3::one, engine::Vector3(0.7f, 1.3f, 1.0f), PopSeconds);
    if (TavrinVibration* vibration = TavrinVibration::Instance()) vibration->LightVibrate();
    // A countdown left from an earlier activation would hide the button before its new 4 s are
    // over.
    StopRoutine(countdownCor);
    countdownCor = StartRoutine(Countdown(this));
}

void SkipButton::Deactivate() {
    StopRoutine(countdownCor);
    ButtonParts::Deactivate();
}

bool SkipButton::IsCounting() const { return engine::RoutineScheduler::IsRunning(countdownCor); }

engine::Routine SkipButton::Countdown(SkipButton* self) {
    co_await engine::Seconds{ShowSeconds};
    self->Deactivate();
}

void SkipButton::OnClick() {
    // The reward may arrive after the button is gone, so the callback holds a Ref and tests it
    // first.
    engine::Ref<SkipButton> self(this);
    AdManager::Instance()->ShowRewardBasedVideoWithKey(
        TavrinAdManager::GetSkipKey(),
        [self](const Lumetta::Ads::AdReward&) {
            if (self) self->OnSuccess();
        },
        [](AdManager::Error) {});
}

void SkipButton::OnSuccess() {
    if (ThisStageManager* manager = ThisStageManager::Instance())
        if (Stage* stage = manager->CurrentStage()) stage->SkipStage();
    Deactivate();
}

void SkipButtonHider::Fields(engine::FieldVisitor& v) {
    ImageParts::Fields(v);
    v("skipButton", skipButton);
}

void SkipButtonHider::OnPointerDown(engine::PointerEventData&) {
    if (SkipButton* button = skipButton.get(); button && button->IsActive()) button->Deactivate();
}
