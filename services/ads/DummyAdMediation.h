#pragma once
// The adapter of machines without an ad network (the desktop, development
// builds set to Dummy): every ad unit fills at once, the banner is a strip
// reading "Dummy Banner Ad" and the full-screen ads are a placeholder screen
// that closes through its close button. It asks for the ad manager's own
// banner strip, so the banner background shows there too.

#include <memory>

#include "engine/core/Ref.h"
#include "services/ads/AdMediation.h"
#include "services/ads/DummyAdsScreen.h"
#include "services/ads/DummyBannerView.h"

namespace Lumetta::Ads {

class DummyAdMediation final : public AdMediation {
public:
    // Hides the screens it is given; either may be missing (the flows still run).
    DummyAdMediation(DummyAdsScreen* screen, DummyBannerView* banner);
    ~DummyAdMediation() override;
    const char* ClassName() const override { return "DummyAdMediation"; }

    DummyAdsScreen* dummy() const { return dummy_.get(); }
    DummyBannerView* banner() const { return banner_.get(); }

    void LoadBanner(AdPosition position) override;
    void HideBanner() override;
    void DestroyBanner() override;
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    void HideInterstitial(float delay) override;
    void LoadRewardedAd() override;
    void ShowRewardedAd() override;
    void HideRewardedAd(float delay, const AdReward& reward) override;

private:
    void Later(float delay, std::function<void()> action);

    engine::Ref<DummyAdsScreen> dummy_;
    engine::Ref<DummyBannerView> banner_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Lumetta::Ads
