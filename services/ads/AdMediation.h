#pragma once
// The ad network behind the ad manager, as one abstract adapter: the three ad
// units (banner, interstitial, rewarded video), their loaded and shown state,
// and the events the network's reports turn into. Concrete adapters override
// the operations and call the Emit functions when their network reports
// something; each Emit sets the state, then raises the event.
//
// Threads: the operations are called on the main thread. Emit may run on the
// network's own thread, so the state flags are atomic and the listeners (the
// ad manager) must hand their work to the main thread. Listeners are added
// before InitSdk and stay for the adapter's life.

#include <atomic>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/platform/Application.h"
#include "services/ads/AdIds.h"
#include "services/ads/AdMediationType.h"
#include "services/ads/AdPosition.h"
#include "services/ads/AdReward.h"

namespace Lumetta::Ads {

class AdMediation {
public:
    using UnitEvent = engine::Event<const std::string&>;
    using ErrorEvent = engine::Event<const std::string&, const std::string&>;
    using RewardEvent = engine::Event<const std::string&, const AdReward&>;

    AdMediation() = default;
    explicit AdMediation(const AdIds& ids);
    virtual ~AdMediation() = default;
    AdMediation(const AdMediation&) = delete;
    AdMediation& operator=(const AdMediation&) = delete;

    // ---- what the adapter is ------------------------------------------------------------
    AdMediationType Type() const { return type_; }
    void SetType(AdMediationType type) { type_ = type; }
    engine::RuntimePlatform Platform() const { return platform_; }
    void SetPlatform(engine::RuntimePlatform platform) { platform_ = platform; }
    const std::string& BannerId() const { return bannerId_; }
    const std::string& InterstitialId() const { return interstitialId_; }
    const std::string& RewardedVideoId() const { return rewardedVideoId_; }
    void SetIds(std::string bannerId, std::string interstitialId, std::string rewardedVideoId);
    // The ad manager draws its own strip behind this network's banner.
    bool ShouldShowLumettaCommonBannerBackground() const { return ownBannerBackground_; }
    void SetShouldShowLumettaCommonBannerBackground(bool shows) { ownBannerBackground_ = shows; }
    // The class name, for log lines.
    virtual const char* ClassName() const { return "AdMediation"; }

    // ---- state ----------------------------------------------------------------------------
    bool IsBannerLoaded() const { return bannerLoaded_; }
    bool IsBannerShown() const { return bannerShown_; }
    bool IsInterstitialLoaded() const { return interstitialLoaded_; }
    bool IsInterstitialShown() const { return interstitialShown_; }
    bool IsRewardedAdLoaded() const { return rewardedLoaded_; }
    bool IsRewardedAdShown() const { return rewardedShown_; }

    // ---- events (unit id first) -------------------------------------------------------------
    UnitEvent OnBannerLoaded, OnBannerClicked;
    ErrorEvent OnBannerFailed;
    UnitEvent OnInterstitialLoaded, OnInterstitialShown, OnInterstitialClicked, OnInterstitialHidden;
    ErrorEvent OnInterstitialFalied;
    UnitEvent OnRewardedAdLoaded, OnRewardedAdShown, OnRewardedAdClicked, OnRewardedAdHidden;
    RewardEvent OnRewardedAdReceivedReward;
    ErrorEvent OnRewardedAdFailed;

    // ---- operations (nothing in the base) ---------------------------------------------------
    // "SDK [B:{banner id}, I:{interstitial id}, R:{rewarded id}]".
    virtual std::string ToString() const;
    virtual void InitSdk() {}
    virtual void InitBanner() {}
    virtual void LoadBanner(AdPosition /*position*/) {}
    virtual void ShowBanner() {}
    virtual void HideBanner() {}
    virtual void DestroyBanner() {}
    virtual void InitInterstitial() {}
    virtual void LoadInterstitial() {}
    virtual void ShowInterstitial() {}
    virtual void HideInterstitial(float /*delay*/) {}
    virtual void InitRewardedAd() {}
    virtual void LoadRewardedAd() {}
    virtual void ShowRewardedAd() {}
    virtual void HideRewardedAd(float /*delay*/, const AdReward& /*reward*/) {}

    // ---- network reports --------------------------------------------------------------------
    void EmitBannerLoadedEvent(const std::string& unitId);
    void EmitBannerClickedEvent(const std::string& unitId);
    // Clears both banner flags and destroys the banner first.
    void EmitBannerFailedEvent(const std::string& unitId, const std::string& error);
    void EmitInterstitialLoadedEvent(const std::string& unitId);
    void EmitInterstitialShownEvent(const std::string& unitId);
    void EmitInterstitialClickedEvent(const std::string& unitId);
    void EmitInterstitialHiddenEvent(const std::string& unitId);
    void EmitInterstitialFailedEvent(const std::string& unitId, const std::string& error);
    void EmitRewardedAdLoadedEvent(const std::string& unitId);
    void EmitRewardedAdShownEvent(const std::string& unitId);
    void EmitRewardedAdClickedEvent(const std::string& unitId);
    void EmitRewardedAdHiddenEvent(const std::string& unitId);
    void EmitRewardedAdReceivedRewardEvent(const std::string& unitId, const AdReward& reward);
    void EmitRewardedAdFailedEvent(const std::string& unitId, const std::string& error);

    // Removes white space around the three ids.
    void Trim();
    // A new adapter of the same kind, type, platform and ids; only AppLovin and
    // MoPub adapters can be cloned, others log "Unsupported AdMediation Type".
    std::unique_ptr<AdMediation> Clone() const;

protected:
    void SetBannerFlags(bool loaded, bool shown) {
        bannerLoaded_ = loaded;
        bannerShown_ = shown;
    }
    void SetInterstitialFlags(bool loaded, bool shown) {
        interstitialLoaded_ = loaded;
        interstitialShown_ = shown;
    }
    void SetRewardedFlags(bool loaded, bool shown) {
        rewardedLoaded_ = loaded;
        rewardedShown_ = shown;
    }
    std::atomic<bool> bannerLoaded_{false}, bannerShown_{false};
    std::atomic<bool> interstitialLoaded_{false}, interstitialShown_{false};
    std::atomic<bool> rewardedLoaded_{false}, rewardedShown_{false};

private:
    AdMediationType type_ = AdMediationType::Dummy;
    engine::RuntimePlatform platform_ = engine::RuntimePlatform::IPhonePlayer;
    std::string bannerId_, interstitialId_, rewardedVideoId_;
    bool ownBannerBackground_ = false;
};

// The adapter of the id set's network (type Dummy gives a base adapter that
// does nothing, so its requests stay "not loaded").
std::unique_ptr<AdMediation> CreateAdMediation(const AdIds& ids);

}  // namespace Lumetta::Ads
