/*
 * Runs the level-clear screen. Activate hides the buttons and starts PlayPerformance, which plays
 * the effects and then either pays by itself or, when the claim button is to be shown, waits for
 * the player's choice. Payouts go through CommitPayout, which saves the coins, a chest key if
 * there is one and the raised level together. The taps that leave the screen raise the level as
 * well, and levelRaised turns a second raise into nothing. Ad callbacks that use the panel hold a
 * Ref and test it, since the panel may be gone when the ad ends.
 */
#include "framework/economy/LevelClearPanel.h"
#include "feedback/ThisSoundManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "framework/core/FadeManager.h"
#include "framework/core/GameManager.h"
#include "framework/core/GameProgress.h"
#include "framework/core/PersistentEvent.h"
#include "framework/economy/LevelClearFlow.h"
#include "framework/panels/PanelSwitcher.h"
#include "framework/rooms/ChestKeyManager.h"
#include "services/app/EncryptedPrefs.h"

namespace Tavrin {

void LevelClearPanel::Fields(engine::FieldVisitor& v) {
    Panel::Fields(v);
    v("nextButton", nextButton);
    v("priseEffect", priseEffect);
    v("showInterstitial", showInterstitial);
    v("completeText", completeText);
    v("retryButton", retryButton);
    v("payOff", payOff);
    v("claimButton", claimButton);
    v("noThanksButton", noThanksButton);
    v("transSkinButton", transSkinButton);
    v("showClaimButton", showClaimButton);
    v("keyList", keyList);
    v("openBoxButton", openBoxButton);
}

void LevelClearPanel::Off(UIParts* part) {
    if (part) part->Deactivate();
}

void LevelClearPanel::Activate() {
    Panel::Activate();
    if (retryButton) retryButton->Hide();
    Off(nextButton.get());
    // A performance still waiting from an earlier Activate is stopped first; otherwise two would
    // run side by side and each reach its own payout.
    StopRoutine(performance);
    performance = StartRoutine(PlayPerformance());
    if (payOff) payOff->Hide();
    Off(noThanksButton.get());
    Off(claimButton.get());
    Off(transSkinButton.get());
    Off(keyList.get());
    Off(openBoxButton.get());
}

void LevelClearPanel::OfferWayOn() {
    if (transSkinButton) transSkinButton->Activate();
    if (nextButton) nextButton->Activate();
}

void LevelClearPanel::OfferOpenBox() {
    if (openBoxButton && LevelClearFlow::HasUnopenedLuckyBox()) openBoxButton->Activate();
}

engine::Routine LevelClearPanel::PlayPerformance() {
    // Every stage of the level is cleared: the gauge runs full.
    LevelClearFlow::UpdateProgress(1.0f);
    // On a return to the screen the payout is shown but not paid, and the key list is prepared
    // without Increase, because the key was credited the first time.
    if (settled) {
        if (payOff) payOff->Show();
        if (!showClaimButton && LevelClearFlow::HasChestKey() && keyList) {
            keyList->Activate();
            keyList->Prepare();
            if (nextButton) nextButton->Activate();
        } else {
            OfferWayOn();
        }
        co_return;
    }
    if (completeText) completeText->PlayAnimation();
    if (priseEffect) priseEffect->Play();
    if (ThisSoundManager::HasSoundDevice()) ThisSoundManager::Instance()->PlayFeel(AudioClipType::Clear, 0.8f);
    co_await engine::Seconds{1.0f};
    if (payOff) payOff->Show();
    if (showClaimButton) {
        // A bonus level: the player chooses the payout.
        co_await engine::Seconds{0.5f};
        if (claimButton) claimButton->Activate();
        co_await engine::Seconds{1.5f};
        if (noThanksButton) noThanksButton->Activate();
    } else if (LevelClearFlow::HasChestKey()) {
        if (keyList) {
            keyList->Activate();
            keyList->Prepare();
        }
        co_await engine::Seconds{1.0f};
        // Saved before the list moves on: CommitPayout stores KeyCount() + 1, so an Increase made
        // earlier would count the same key twice.
        CommitPayout([this] { if (payOff) payOff->Pay(); }, true);
        co_await engine::Seconds{0.25f};
        if (keyList) keyList->Increase(1);
        settled = true;
        co_await engine::Seconds{0.75f};
        if (nextButton) nextButton->Activate();
        OfferOpenBox();
    } else {
        co_await engine::Seconds{1.0f};
        // The level just cleared, before the payout raises it.
        const bool secondLevel = GameProgress::CurrentLevel() == 1;
        CommitPayout([this] { if (payOff) payOff->Pay(); }, false);
        settled = true;
        // Index 1 is the level the player knows as 2. The request comes after the payout, so the
        // coins and the level are already saved when the dialog opens.
        if (secondLevel) LevelClearFlow::ShowRateDialog();
        co_await engine::Seconds{0.5f};
        OfferWayOn();
        OfferOpenBox();
    }
}

void LevelClearPanel::ShowTransSkinButton() {
    if (transSkinButton) transSkinButton->Activate();
}

void LevelClearPanel::OnTapClaimButton(int32_t rate) {
    engine::Ref<LevelClearPanel> self(this);
    LevelClearFlow::ShowRewardedVideo(
        kClaimCoinKey,
        [self, rate] {
            LevelClearPanel* panel = self.get();
            if (!panel) return;
            panel->CommitPayout([panel, rate] { if (panel->payOff) panel->payOff->Pay(rate); }, false);
            Off(panel->noThanksButton.get());
            Off(panel->claimButton.get());
            // The video stands in for the interstitial.
            panel->showInterstitial = false;
            panel->LateAction(1.0f, [self] {
                if (LevelClearPanel* p = self.get()) p->OfferWayOn();
            });
        },
        [self] {
            // Without the reward the coins are still paid, at the plain rate. showInterstitial
            // keeps its value here, so leaving may still bring an interstitial.
            LevelClearPanel* panel = self.get();
            if (!panel) return;
            panel->CommitPayout([panel] { if (panel->payOff) panel->payOff->Pay(); }, false);
            Off(panel->noThanksButton.get());
            Off(panel->claimButton.get());
            panel->LateAction(1.0f, [self] {
                if (LevelClearPanel* p = self.get()) p->OfferWayOn();
            });
        });
}

void LevelClearPanel::OnTapNoThanksButton() {
    Off(noThanksButton.get());
    Off(claimButton.get());
    CommitPayout([this] { if (payOff) payOff->Pay(); }, false);
    OfferWayOn();
}

void LevelClearPanel::OnTapNextButton() {
    // The level is saved before the ad, so closing the game during the ad does not lose it. After
    // a payout this does nothing.
    LevelUp();
    ShowAds();
}

// Only the level raise is guarded against repeats; pay and the key credit run on every call, so
// callers must come here once per level.
void LevelClearPanel::CommitPayout(const std::function<void()>& pay, bool creditKey) {
    // The lambda captures by reference, which relies on Commit running it before it returns.
    Lumetta::IOUtility::EncryptedPrefs::Commit([&] {
        if (pay) pay();
        if (creditKey && keyList)
            if (ChestRoom::ChestKeyManager* keys = ChestRoom::ChestKeyManager::Instance())
                keys->SaveCurrentKeyCount(std::min(keyList->KeyCount() + 1, ChestRoom::KeyList::kIconCount));
        LevelUp();
    });
}

void LevelClearPanel::LevelUp() {
    if (levelRaised) return;
    // Set before the tests below, so a bonus level or one at the cap also counts as dealt with.
    levelRaised = true;
    if (LevelClearFlow::IsBonusLevel()) return;
    const int32_t level = GameProgress::CurrentLevel();
    // Index 997 saves 998; at 998 nothing is saved and the player stays on that level.
    if (level < kMaxLevel) LevelClearFlow::SaveLevel(level + 1);
}

void LevelClearPanel::ShowAds() {
    GameManager* game = GameManager::Instance();
    // A missing GameManager counts as not continued, so only the flag decides then.
    if (!showInterstitial || (game && game->ContinuedCount() > 0)) {
        AfterAds();
        return;
    }
    engine::Ref<LevelClearPanel> self(this);
    // The key picks the condition set by TavrinAdManager: 7 plays since the last interstitial
    // after a retry, 5 without one, unless the time rule passes first.
    LevelClearFlow::ShowInterstitial(LevelClearFlow::UsedRetry() ? kLevelClearWithRetryKey : kLevelClearKey, [self] {
        if (LevelClearPanel* panel = self.get()) panel->AfterAds();
    });
}

void LevelClearPanel::AfterAds() {
    PanelSwitcher* switcher = PanelSwitcher::Instance();
    const bool toChestRoom = keyList && keyList->HasKeyAll();
    if (toChestRoom && switcher && switcher->HasPanel(PanelType::ChestRoom)) {
        FadeManager* fade = FadeManager::Instance();
        fade->FadeOut(engine::Color::black, kFadeDuration, [] {
            // The panels change while the screen is black. The callback captures nothing and looks
            // both singletons up again, so it does not depend on this panel still being there.
            if (PanelSwitcher* s = PanelSwitcher::Instance()) s->SwitchEvent(PanelType::ChestRoom);
            if (FadeManager* f = FadeManager::Instance()) f->FadeIn(engine::Color::black, kFadeDuration);
        });
        return;
    }
    // A scene without a chest room goes on to the next level rather than
    // stopping behind the fade; the keys wait for the room.
    if (toChestRoom) engine::Log::Warning("LevelClearPanel: three chest keys, but the scene has no chest room");
    if (GameManager* game = GameManager::Instance()) game->TransNextLevel();
}

void LevelClearPanel::OnTapTransSkin() {
    // Raised before the jump, since going to the garage may reload the scene and end this panel.
    // Unlike ShowAds, this way out does not look at ContinuedCount.
    LevelUp();
    if (!showInterstitial) {
        LevelClearFlow::TransGarageNow();
        return;
    }
    LevelClearFlow::ShowInterstitial(LevelClearFlow::UsedRetry() ? kChangeBallWithRetryKey : kChangeBallKey,
                                     [] { LevelClearFlow::TransGarageNow(); });
}

void LevelClearPanel::OnTapOpenBoxButton() {
    engine::Ref<LevelClearPanel> self(this);
    LevelClearFlow::ShowRewardedVideo(
        kOpenBoxKey,
        [self] {
            LevelClearPanel* panel = self.get();
            if (!panel) return;
            // The offer is withdrawn as soon as it is paid for, so one box cannot be bought twice.
            // On failure nothing changes and the button stays for another try.
            Off(panel->openBoxButton.get());
            // The level and the box's prize the video paid for: one save.
            Lumetta::IOUtility::EncryptedPrefs::Commit([panel] {
                panel->LevelUp();
                LevelClearFlow::EnterPaidBoxRoom();
            });
        },
        [] {});
}

void LevelClearPanel::LateAction(float duration, std::function<void()> lateAction) {
    StartRoutine(Late(duration, std::move(lateAction)));
}

// Both parameters are taken by value because they must outlive the caller during the wait; a
// reference would dangle after the first suspension.
engine::Routine LevelClearPanel::Late(float duration, std::function<void()> lateAction) {
    co_await engine::Seconds{duration};
    if (lateAction) lateAction();
}

}  // namespace Tavrin
