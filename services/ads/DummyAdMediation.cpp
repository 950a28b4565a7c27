/*
 * Plays an ad network's part locally: a load reports success at once, a show puts up the
 * placeholder and raises the shown event, and a hide takes it down after a delay and raises the
 * hidden event. The shown flags decide whether a hide has anything to do, so it must follow a
 * show. The views are looked up and tested at each use, so the events go out even without them.
 */
#include "services/ads/DummyAdMediation.h"

#include "services/app/ApplicationStatusDetector.h"
#include "services/app/TimedRoutines.h"

namespace Lumetta::Ads {

DummyAdMediation::DummyAdMediation(DummyAdsScreen* screen, DummyBannerView* banner) : dummy_(screen), banner_(banner) {
    SetType(AdMediationType::Dummy);
    SetShouldShowLumettaCommonBannerBackground(true);
    if (screen) screen->Hide();
    if (banner) banner->Hide();
}

DummyAdMediation::~DummyAdMediation() = default;

void DummyAdMediation::Later(float delay, std::function<void()> action) {
    // The timer can outlast this adapter. alive_ dies with the adapter, so the expired pointer
    // stops the action before it touches a destroyed object.
    std::weak_ptr<int> alive = alive_;
    auto guarded = [alive, action = std::move(action)] {
        if (!alive.expired()) action();
    };
    ApplicationStatusDetector* detector = ApplicationStatusDetector::Instance();
    if (!detector || !TimedRoutines::DoAfterSeconds(detector, delay, guarded)) {
        // Without a timer the ad still closes: a placeholder must never hold the game.
        if (delay > 0.0f || !detector) guarded();
    }
}

void DummyAdMediation::LoadBanner(AdPosition position) {
    if (DummyBannerView* view = banner_.get()) view->Show(position);
    EmitBannerLoadedEvent(BannerId());
}

void DummyAdMediation::HideBanner() {
    bannerLoaded_ = false;
    if (DummyBannerView* view = banner_.get()) view->Hide();
}

void DummyAdMediation::DestroyBanner() {
    if (DummyBannerView* view = banner_.get()) view->Hide();
}

void DummyAdMediation::LoadInterstitial() { EmitInterstitialLoadedEvent(InterstitialId()); }

void DummyAdMediation::ShowInterstitial() {
    if (DummyAdsScreen* screen = dummy_.get()) screen->Show(DummyAdsScreen::AdType::Interstitial);
    SetInterstitialFlags(false, true);
    EmitInterstitialShownEvent(InterstitialId());
}

void DummyAdMediation::HideInterstitial(float delay) {
    // Only an ad on screen can be closed.
    if (!IsInterstitialShown()) return;
    Later(delay, [this] {
        // Checked again because another hide may have finished during the delay; two hides queued
        // for one ad raise a single hidden event.
        if (!IsInterstitialShown()) return;
        if (DummyAdsScreen* screen = dummy_.get()) screen->Hide();
        SetInterstitialFlags(false, false);
        EmitInterstitialHiddenEvent(InterstitialId());
    });
}

void DummyAdMediation::LoadRewardedAd() { EmitRewardedAdLoadedEvent(RewardedVideoId()); }

void DummyAdMediation::ShowRewardedAd() {
    if (DummyAdsScreen* screen = dummy_.get()) screen->Show(DummyAdsScreen::AdType::Rewarded);
    SetRewardedFlags(false, true);
    EmitRewardedAdShownEvent(RewardedVideoId());
}

void DummyAdMediation::HideRewardedAd(float delay, const AdReward& reward) {
    if (!IsRewardedAdShown()) return;
    Later(delay, [this, reward] {
        if (!IsRewardedAdShown()) return;
        // Cleared before the reward event goes out, so a hide requested from inside a reward
        // handler finds no ad shown and cannot pay twice.
        rewardedShown_ = false;
        if (DummyAdsScreen* screen = dummy_.get()) screen->Hide();
        // The reward precedes the hidden event, so listeners waiting for the close find the
        // pay-out already announced.
        EmitRewardedAdReceivedRewardEvent(RewardedVideoId(), reward);
        SetRewardedFlags(false, false);
        EmitRewardedAdHiddenEvent(RewardedVideoId());
    });
}

}  // namespace Lumetta::Ads
