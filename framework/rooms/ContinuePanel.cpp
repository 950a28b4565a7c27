/*
 * Runs the offer to continue after a failure. Awake hooks the panel to its clock, and Activate
 * starts clock and gauge together; the clock then drives OnCountDown and OnTimeOut, while its
 * DoContinue and DoCancel lead to the rewarded video or the interstitial. A reward ends in
 * GameManager::Continue, a cancel in GameManager::Retry.
 */
#include "framework/rooms/ContinuePanel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "framework/core/GameManager.h"
#include "framework/core/PersistentEvent.h"
#include "services/ads/AdManager.h"

namespace Tavrin {

using Lumetta::Ads::AdManager;

void ContinuePanel::Fields(engine::FieldVisitor& v) {
    Panel::Fields(v);
    v("continueTimeLimit", continueTimeLimit);
    v("titleTransfer", titleTransfer);
}

void ContinuePanel::Awake() {
    Panel::Awake();
    continueSystem.Reset(GetComponent<ContinueSystem>());
    if (ContinueSystem* clock = continueSystem.get()) {
        // The clock keeps these callbacks, so each goes through a Ref and does nothing once the
        // panel is gone.
        engine::Ref<ContinuePanel> self(this);
        clock->ResistAction(
            [self](float counter) {
                if (ContinuePanel* panel = self.get()) panel->OnCountDown(counter);
            },
            [self] {
                if (ContinuePanel* panel = self.get()) panel->OnTimeOut();
            },
            [self] {
                if (ContinuePanel* panel = self.get()) panel->OnContinue();
            },
            [self] {
                if (ContinuePanel* panel = self.get()) panel->OnCancel();
            });
    }
    reviveGauge.Reset(GetComponentInChildren<ReviveGauge>(true));
    // Awake clears both, so values given through SetCanRevive or SetFailureType before it runs are
    // lost.
    canRevive = false;
    failureType.clear();
}

void ContinuePanel::Activate() {
    Panel::Activate();
    // Without an offer the clock is not started and the title part is left as it was.
    if (!canRevive || !AdManager::Instance()->IsRewardBasedVideoLoaded()) {
        if (ReviveGauge* gauge = reviveGauge.get()) gauge->Deactivate();
        return;
    }
    if (ReviveGauge* gauge = reviveGauge.get()) gauge->InitFillAmount();
    if (ContinueSystem* clock = continueSystem.get()) clock->StartCountDown(static_cast<float>(continueTimeLimit));
    // Matches the first ticks: with a limit of 5, 4.9 seconds left rounds up to 5 and is not taken
    // as a change.
    prevCount = continueTimeLimit;
    if (ImageParts* title = titleTransfer.get()) title->Deactivate();
}

void ContinuePanel::OnCountDown(float counter) {
    if (ReviveGauge* gauge = reviveGauge.get())
        gauge->UpdateFillAmount(static_cast<float>(continueTimeLimit), counter);
    const auto count = static_cast<int32_t>(std::ceil(counter));
    // The clock reports on every update; past this line the code runs once for each new whole
    // second.
    if (count == prevCount) return;
    prevCount = count;
    if (count == 9)
        if (ImageParts* title = titleTransfer.get()) title->Activate();
}

void ContinuePanel::OnTimeOut() {
    if (ReviveGauge* gauge = reviveGauge.get()) gauge->Deactivate();
}

void ContinuePanel::OnContinue() { ShowAds(); }

void ContinuePanel::ShowAds() {
    engine::Ref<ContinuePanel> self(this);
    AdManager::Instance()->ShowRewardBasedVideoWithKey(
        AdManager::DefaultRewardKey,
        [](const Lumetta::Ads::AdReward&) {
            if (GameManager* game = GameManager::Instance()) game->Continue();
        },
        [self](AdManager::Error) {
            ContinuePanel* panel = self.get();
            if (!panel) return;
            if (ImageParts* title = panel->titleTransfer.get()) title->Activate();
        });
}

void ContinuePanel::OnCancel() {
    // The failure type doubles as the interstitial's key, so an empty one is replaced before the
    // call.
    if (failureType.empty()) failureType = kCancelKey;
    engine::Ref<ContinuePanel> self(this);
    auto after = [self] {
        if (ContinuePanel* panel = self.get()) panel->AfterAds();
    };
    AdManager::Instance()->ShowInterstitialWithKey(failureType, after, [after](AdManager::Error) { after(); });
}

void ContinuePanel::AfterAds() {
    if (GameManager* game = GameManager::Instance()) game->Retry();
}

}  // namespace Tavrin
