#pragma once
// AppLovin MAX: a thin translation between the adapter and the SDK. It starts
// the SDK, forwards load and show requests of the three ad units and turns
// the SDK's callbacks (on the SDK's thread) into adapter state and events.
// MAX draws its own banner background, so the ad manager's strip is not used.

#include <cstdint>
#include <memory>

#include "services/ads/AdMediation.h"
#include "services/ads/MaxSdkAds.h"

namespace Lumetta::Ads {

class ApplovinAdMediation final : public AdMediation, private MaxSdkAds::Listener {
public:
    static constexpr size_t SdkKeyLength = 86;

    ApplovinAdMediation() { SetType(AdMediationType::ApplovinMax); }
    explicit ApplovinAdMediation(const AdIds& ids) : AdMediation(ids) {}
    ~ApplovinAdMediation() override;
    const char* ClassName() const override { return "ApplovinAdMediation"; }

    // 86 letters, digits, "-" and "_".
    static bool IsValidSdkKey(const std::string& key);
    static MaxSdkAds::AdViewPosition ConvertToMaxAdPosition(AdPosition position);

    void InitSdk() override;
    void LoadBanner(AdPosition position) override;
    void ShowBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    void LoadRewardedAd() override;
    void ShowRewardedAd() override;

private:
    void OnBannerAdLoadedEvent(const std::string& unitId) override;
    void OnBannerAdClickedEvent(const std::string& unitId) override;
    void OnBannerAdLoadFailedEvent(const std::string& unitId, int32_t code) override;
    void OnInterstitialLoadedEvent(const std::string& unitId) override;
    void OnInterstitialDisplayedEvent(const std::string& unitId) override;
    void OnInterstitialClickedEvent(const std::string& unitId) override;
    void OnInterstitialHiddenEvent(const std::string& unitId) override;
    void OnInterstitialLoadFailedEvent(const std::string& unitId, int32_t code) override;
    void OnInterstitialAdFailedToDisplayEvent(const std::string& unitId, int32_t code) override;
    void OnRewardedAdLoadedEvent(const std::string& unitId) override;
    void OnRewardedAdDisplayedEvent(const std::string& unitId) override;
    void OnRewardedAdClickedEvent(const std::string& unitId) override;
    void OnRewardedAdHiddenEvent(const std::string& unitId) override;
    void OnRewardedAdReceivedRewardEvent(const std::string& unitId, const std::string& label, int32_t amount) override;
    void OnRewardedAdLoadFailedEvent(const std::string& unitId, int32_t code) override;
    void OnRewardedAdFailedToDisplayEvent(const std::string& unitId, int32_t code) override;

    uint64_t listenedSdk_ = 0;  // generation of the SDK stand-in listened to
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Lumetta::Ads
