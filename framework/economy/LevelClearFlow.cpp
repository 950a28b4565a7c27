/*
 * Sends each request of the level-clear screen to an installed call if there is one, and otherwise
 * to a default. The calls sit in one static set shared by the whole program, so several Install
 * calls add up until Reset empties it.
 */
#include "framework/economy/LevelClearFlow.h"

#include <memory>
#include <utility>

#include "framework/core/GameManager.h"
#include "framework/panels/PanelSwitcher.h"
#include "services/ads/AdManager.h"
#include "services/app/EncryptedPrefs.h"
#include "services/app/RateManager.h"

namespace Tavrin {

using Lumetta::Ads::AdManager;
using Lumetta::IOUtility::EncryptedPrefs;

namespace {

// The saved keys of the level and of the garage jump, owned by the game's
// level manager and game manager; written here only without them.
constexpr const char* kCurrentLevelKey = "CurrentLevel";
constexpr const char* kShowGarageKey = "IsShowGarage";

// Moves only a call that is set, so a later Install can replace an earlier call but cannot clear
// it; clearing takes Reset.
template <class F>
void Take(F& slot, F& from) {
    if (from) slot = std::move(from);
}

}  // namespace

// The set is built on first use, so Install works even from another file's static initialiser.
LevelClearFlow::Calls& LevelClearFlow::Installed() {
    static Calls calls;
    return calls;
}

void LevelClearFlow::Install(Calls calls) {
    Calls& slot = Installed();
    // Each field of Calls needs its line here; one left out would be dropped without a message and
    // its default kept.
    Take(slot.isBonusLevel, calls.isBonusLevel);
    Take(slot.usedRetry, calls.usedRetry);
    Take(slot.hasChestKey, calls.hasChestKey);
    Take(slot.hasUnopenedLuckyBox, calls.hasUnopenedLuckyBox);
    Take(slot.enterPaidBoxRoom, calls.enterPaidBoxRoom);
    Take(slot.saveLevel, calls.saveLevel);
    Take(slot.transGarageNow, calls.transGarageNow);
    Take(slot.showInterstitial, calls.showInterstitial);
    Take(slot.showRewardedVideo, calls.showRewardedVideo);
    Take(slot.showRateDialog, calls.showRateDialog);
    Take(slot.updateProgress, calls.updateProgress);
}

void LevelClearFlow::Reset() { Installed() = Calls(); }

// Calling an empty std::function throws, so each question tests its call first and answers false
// without one.
bool LevelClearFlow::IsBonusLevel() { return Installed().isBonusLevel && Installed().isBonusLevel(); }
bool LevelClearFlow::UsedRetry() { return Installed().usedRetry && Installed().usedRetry(); }
bool LevelClearFlow::HasChestKey() { return Installed().hasChestKey && Installed().hasChestKey(); }

bool LevelClearFlow::HasUnopenedLuckyBox() {
    return Installed().hasUnopenedLuckyBox && Installed().hasUnopenedLuckyBox();
}

void LevelClearFlow::EnterPaidBoxRoom() {
    if (Installed().enterPaidBoxRoom) return Installed().enterPaidBoxRoom();
    if (PanelSwitcher* switcher = PanelSwitcher::Instance()) switcher->SwitchEvent(PanelType::BoxRoom);
}

void LevelClearFlow::SaveLevel(int32_t level) {
    if (Installed().saveLevel) return Installed().saveLevel(level);
    EncryptedPrefs::SaveEncryptedInt(kCurrentLevelKey, level);
}

void LevelClearFlow::TransGarageNow() {
    if (Installed().transGarageNow) return Installed().transGarageNow();
    // The flag is saved before the reload, so that the scene coming up can already read it.
    EncryptedPrefs::SaveEncryptedBool(kShowGarageKey, true);
    if (GameManager* game = GameManager::Instance()) game->LoadScene();
}

void LevelClearFlow::ShowInterstitial(const std::string& key, std::function<void()> next) {
    if (Installed().showInterstitial) return Installed().showInterstitial(key, std::move(next));
    // Either outcome goes on, exactly once.
    auto shared = std::make_shared<std::function<void()>>(std::move(next));
    // Success and failure both need next, so they share one copy of it. It is called without a
    // test and must not be empty.
    AdManager::Instance()->ShowInterstitialWithKey(
        key, [shared] { (*shared)(); }, [shared](AdManager::Error) { (*shared)(); });
}

void LevelClearFlow::ShowRewardedVideo(const std::string& key, std::function<void()> onReward,
                                       std::function<void()> onFailure) {
    if (Installed().showRewardedVideo)
        return Installed().showRewardedVideo(key, std::move(onReward), std::move(onFailure));
    // The reward's content is ignored: the caller decides what the video pays. Both callbacks are
    // called untested, so a caller with nothing to do on failure still passes an empty lambda.
    AdManager::Instance()->ShowRewardBasedVideoWithKey(
        key, [onReward](const Lumetta::Ads::AdReward&) { onReward(); },
        [onFailure](AdManager::Error) { onFailure(); });
}

void LevelClearFlow::ShowRateDialog() {
    if (Installed().showRateDialog) return Installed().showRateDialog();
    Lumetta::RateManager::Instance()->ShowRateDialog();
}

void LevelClearFlow::UpdateProgress(float rate) {
    if (Installed().updateProgress) Installed().updateProgress(rate);
}

}  // namespace Tavrin
