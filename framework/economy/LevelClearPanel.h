#pragma once
// The screen after a level's last stage: a short performance, the payout of
// the level's coins (five-fold after a rewarded video when the level ended
// with a bonus stage), the credit of a chest key found in the level, and the
// way on: the next level, the chest room once the third key is in, or the
// garage through the skin shortcut. Leaving raises the saved level (normal
// levels only, up to index 998) and shows an interstitial unless one is not
// due. What it needs of the game and of the services goes through
// LevelClearFlow.

#include <cstdint>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/economy/CompleteText.h"
#include "framework/economy/PayOff.h"
#include "framework/effects/BaseEffect.h"
#include "framework/panels/Panel.h"
#include "framework/rooms/KeyList.h"
#include "framework/ui/ButtonParts.h"

namespace Tavrin {

class LevelClearPanel : public Panel {
public:
    // The last level index a clear can reach.
    static constexpr int32_t kMaxLevel = 998;
    static constexpr float kFadeDuration = 0.1f;

    static constexpr const char* kLevelClearKey = "LevelClear";
    static constexpr const char* kLevelClearWithRetryKey = "LevelClearWithRetry";
    static constexpr const char* kClaimCoinKey = "ClaimCoin";
    static constexpr const char* kChangeBallKey = "ChangeBall";
    static constexpr const char* kChangeBallWithRetryKey = "ChangeBallWithRetry";
    static constexpr const char* kOpenBoxKey = "OpenBoxKey";

    void Fields(engine::FieldVisitor& v) override;
    void Activate() override;

    // After a box was opened in the box room: leaving shows no interstitial.
    void SkipInterstitial() { showInterstitial = false; }
    void ShowTransSkinButton();

    void OnTapNoThanksButton();
    void OnTapClaimButton(int32_t rate);
    void OnTapNextButton();
    void OnTapTransSkin();
    void OnTapOpenBoxButton();

    // Once per level: the payout raises the level, and the later taps find it done.
    void LevelUp();
    // Pays the level's coins (`pay`), credits its chest key and raises the
    // saved level in one save, flushed at once: a kill before it replays the
    // level unpaid, a kill after it starts the next level with the coins.
    void CommitPayout(const std::function<void()>& pay, bool creditKey);
    void ShowAds();
    void AfterAds();
    // Calls lateAction after duration seconds (game time).
    void LateAction(float duration, std::function<void()> lateAction);

    bool ShowInterstitial() const { return showInterstitial; }
    bool ShowClaimButton() const { return showClaimButton; }
    // Set by the bonus stage just before its clear.
    void SetShowClaimButton(bool show) { showClaimButton = show; }

    // Designer-set.
    engine::Ref<ButtonParts> nextButton;
    engine::Ref<BaseEffect> priseEffect;
    engine::Ref<CompleteText> completeText;
    engine::Ref<ButtonParts> retryButton;
    engine::Ref<PayOff> payOff;
    engine::Ref<ButtonParts> claimButton;
    engine::Ref<ButtonParts> noThanksButton;
    // The shortcut to the garage's random unlock; it offers itself only when
    // its own rule allows (CanActivate).
    engine::Ref<ButtonParts> transSkinButton;
    engine::Ref<ChestRoom::KeyList> keyList;
    // Offered when a lucky box stood in the level and was not collected.
    engine::Ref<ButtonParts> openBoxButton;

    // The payout and the key credit of this level have been made.
    bool IsSettled() const { return settled; }

private:
    engine::Routine PlayPerformance();
    static engine::Routine Late(float duration, std::function<void()> lateAction);
    void OfferWayOn();
    static void Off(UIParts* part);

    void OfferOpenBox();

    bool showInterstitial = true;
    bool showClaimButton = false;
    bool levelRaised = false;
    // Back from the box room the screen shows the way on again without a
    // second payout, key credit or level raise.
    bool settled = false;
    engine::RoutineHandle performance;
};

}  // namespace Tavrin
