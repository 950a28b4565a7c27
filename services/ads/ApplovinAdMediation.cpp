/*
 * Drives the MAX SDK for one set of ad ids and passes its reports on as the adapter's events.
 * InitSdk comes first: it registers the adapter as listener, without which no callback reaches it,
 * and starts the SDK. Requests then go out with the unit id of their ad kind and return without a
 * result; the outcome arrives later in the On... methods, which hand it to the matching Emit...
 * method. Only the banner has flags changed here, and these decide whether DestroyBanner acts.
 */
#include "services/ads/ApplovinAdMediation.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "services/ads/AdManager.h"
#include "services/ads/MaxSdk.h"

namespace Lumetta::Ads {

// The generation is compared with the one recorded in InitSdk, so an adapter that registered with
// an earlier SDK object leaves the current one alone. Live() may give null, in which case there is
// nothing to leave.
ApplovinAdMediation::~ApplovinAdMediation() {
    // After this, the SDK's thread calls nothing of ours.
    if (MaxSdkAds* sdk = MaxSdkAds::Live(); sdk && sdk->generation() == listenedSdk_) sdk->RemoveListener(this);
}

bool ApplovinAdMediation::IsValidSdkKey(const std::string& key) {
    if (key.size() != SdkKeyLength) return false;
    // The cast is needed because isalnum is undefined for negative char values other than EOF, and
    // a char above 127 can be negative.
    for (char c : key)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    return true;
}

MaxSdkAds::AdViewPosition ApplovinAdMediation::ConvertToMaxAdPosition(AdPosition position) {
    using P = MaxSdkAds::AdViewPosition;
    switch (position) {
        case AdPosition::TopLeft: return P::TopLeft;
        case AdPosition::TopCenter: return P::TopCenter;
        case AdPosition::TopRight: return P::TopRight;
        case AdPosition::Centered: return P::Centered;
        case AdPosition::BottomLeft: return P::BottomLeft;
        case AdPosition::BottomCenter: return P::BottomCenter;
        case AdPosition::BottomRight: return P::BottomRight;
    }
    // Reached only by a number outside the enumerators, which a cast from an integer can produce.
    return P::Centered;
}

void ApplovinAdMediation::InitSdk() {
    SetShouldShowLumettaCommonBannerBackground(false);
    MaxSdkAds& ads = MaxSdkAds::Instance();
    // Registers once per SDK generation: a second InitSdk on the same SDK finds the numbers equal
    // and adds nothing, so events do not arrive twice. After the SDK object is replaced the
    // numbers differ and the adapter registers again.
    if (listenedSdk_ != ads.generation()) {
        listenedSdk_ = ads.generation();
        ads.AddListener(this);
    }
    // A malformed key only causes a warning; it is still passed on and the SDK is still started.
    const AdManager* settings = AdManager::Instance();
    // The key itself is never written to the log.
    if (!IsValidSdkKey(settings->AppLovinSdkKey))
        engine::Log::Warning("ApplovinAdMediation: the AppLovin SDK key is not set or malformed");
    MaxSdk& sdk = MaxSdk::Instance();
    const std::string demoId = settings->demoApplicationIdentifier;
    // The handler stays subscribed when the adapter is destroyed, so it must not capture this. It
    // holds a weak pointer that expires together with alive_, and its own copy of the demo id.
    std::weak_ptr<int> alive = alive_;
    sdk.OnSdkInitializedEvent.Add([alive, demoId](const MaxSdk::SdkConfiguration&) {
        if (alive.expired()) return;
        // The debugger shows the SDK's configuration: demo apps of development builds only.
        if (!demoId.empty() && engine::Application::isDevelopmentBuild() &&
            engine::Application::identifier().starts_with(demoId))
            MaxSdkAds::Instance().ShowMediationDebugger();
    });
    // The key is set and the handler added before the start, so that the start-up has the key and
    // its report finds the handler.
    sdk.SetSdkKey(settings->AppLovinSdkKey);
    sdk.InitializeSdk();
}

void ApplovinAdMediation::LoadBanner(AdPosition position) {
    MaxSdkAds& ads = MaxSdkAds::Instance();
    ads.CreateBanner(BannerId(), ConvertToMaxAdPosition(position));
    ads.SetBannerBackgroundColor(BannerId(), AdManager::Instance()->BannerBackgroundColor());
    // The new banner counts as not loaded until the flag is raised again, even if an earlier
    // banner had loaded.
    bannerLoaded_ = false;
}

void ApplovinAdMediation::ShowBanner() {
    MaxSdkAds::Instance().ShowBanner(BannerId());
    // The SDK gets the show request in either case, but the banner is marked as shown only if it
    // is loaded by now.
    if (IsBannerLoaded()) bannerShown_ = true;
}

// The flags stay as they are, so hiding a banner does not keep a later DestroyBanner from acting.
void ApplovinAdMediation::HideBanner() { MaxSdkAds::Instance().HideBanner(BannerId()); }

void ApplovinAdMediation::DestroyBanner() {
    // Both flags are down after a destroy, so a second call returns here and the SDK is not asked
    // twice.
    if (!IsBannerLoaded()) return;
    MaxSdkAds::Instance().DestroyBanner(BannerId());
    SetBannerFlags(false, false);
}

// The full-screen calls keep no state here and do not test whether an ad is ready; the SDK
// decides, and its answer comes through the callbacks below.
void ApplovinAdMediation::LoadInterstitial() { MaxSdkAds::Instance().LoadInterstitial(InterstitialId()); }

void ApplovinAdMediation::ShowInterstitial() { MaxSdkAds::Instance().ShowInterstitial(InterstitialId()); }

void ApplovinAdMediation::LoadRewardedAd() { MaxSdkAds::Instance().LoadRewardedAd(RewardedVideoId()); }

void ApplovinAdMediation::ShowRewardedAd() { MaxSdkAds::Instance().ShowRewardedAd(RewardedVideoId()); }

// ---- the SDK's callbacks (the SDK's thread) -----------------------------------------------------

void ApplovinAdMediation::OnBannerAdLoadedEvent(const std::string& unitId) {
    EmitBannerLoadedEvent(unitId);
}

void ApplovinAdMediation::OnBannerAdClickedEvent(const std::string& unitId) { EmitBannerClickedEvent(unitId); }

void ApplovinAdMediation::OnBannerAdLoadFailedEvent(const std::string& unitId, int32_t code) {
    // The code becomes text behind a prefix: code 7 gives "Failed:7".
    EmitBannerFailedEvent(unitId, "Failed:" + std::to_string(code));
}

void ApplovinAdMediation::OnInterstitialLoadedEvent(const std::string& unitId) { EmitInterstitialLoadedEvent(unitId); }

void ApplovinAdMediation::OnInterstitialDisplayedEvent(const std::string& unitId) { EmitInterstitialShownEvent(unitId); }

void ApplovinAdMediation::OnInterstitialClickedEvent(const std::string& unitId) { EmitInterstitialClickedEvent(unitId); }

void ApplovinAdMediation::OnInterstitialHiddenEvent(const std::string& unitId) { EmitInterstitialHiddenEvent(unitId); }

void ApplovinAdMediation::OnInterstitialLoadFailedEvent(const std::string& unitId, int32_t code) {
    EmitInterstitialFailedEvent(unitId, "Failed:" + std::to_string(code));
}

// Load and display failures end in the same event, so the prefix is what tells them apart: code 7
// gives "FailedToPlay:7" here and "Failed:7" when loading fails.
void ApplovinAdMediation::OnInterstitialAdFailedToDisplayEvent(const std::string& unitId, int32_t code) {
    EmitInterstitialFailedEvent(unitId, "FailedToPlay:" + std::to_string(code));
}

void ApplovinAdMediation::OnRewardedAdLoadedEvent(const std::string& unitId) { EmitRewardedAdLoadedEvent(unitId); }

void ApplovinAdMediation::OnRewardedAdDisplayedEvent(const std::string& unitId) { EmitRewardedAdShownEvent(unitId); }

void ApplovinAdMediation::OnRewardedAdClickedEvent(const std::string& unitId) { EmitRewardedAdClickedEvent(unitId); }

void ApplovinAdMediation::OnRewardedAdHiddenEvent(const std::string& unitId) { EmitRewardedAdHiddenEvent(unitId); }

void ApplovinAdMediation::OnRewardedAdReceivedRewardEvent(const std::string& unitId, const std::string& label,
                                                     int32_t amount) {
    // The SDK's whole number becomes a float, which is exact up to 16,777,216.
    EmitRewardedAdReceivedRewardEvent(unitId, AdReward(label, static_cast<float>(amount)));
}

void ApplovinAdMediation::OnRewardedAdLoadFailedEvent(const std::string& unitId, int32_t code) {
    EmitRewardedAdFailedEvent(unitId, "Failed:" + std::to_string(code));
}

void ApplovinAdMediation::OnRewardedAdFailedToDisplayEvent(const std::string& unitId, int32_t code) {
    EmitRewardedAdFailedEvent(unitId, "FailedToPlay:" + std::to_string(code));
}

}  // namespace Lumetta::Ads
