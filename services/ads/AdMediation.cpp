/*
 * Keeps the state and events of an ad network adapter and builds the adapter that fits an id set.
 * CreateAdMediation picks the class by type and cleans the ids. From then on the adapter passes
 * its network's reports to the Emit functions, which update the atomic flags and then call the
 * listeners on the calling thread. Because the flags change first, a listener that queries the
 * adapter sees the state after the report.
 */
#include "services/ads/AdMediation.h"

#include "engine/core/Log.h"
#include "services/ads/AdmobAdMediation.h"
#include "services/ads/ApplovinAdMediation.h"
#include "services/ads/IronsourceAdMediation.h"
#include "services/ads/MopubAdMediation.h"

namespace Lumetta::Ads {
namespace {

// Strips both ends only; white space inside the text stays. For " ab \n", first is 1 and last is
// 2, so two characters are kept: "ab".
std::string Trimmed(const std::string& text) {
    const char* space = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(space);
    // Text that is empty or all white space ends here; substr would throw if given npos as its
    // start.
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

}  // namespace

// Copies the ids as they are; CreateAdMediation trims them afterwards.
AdMediation::AdMediation(const AdIds& ids)
    : type_(ids.Type),
      platform_(ToRuntimePlatform(ids.Platform)),
      bannerId_(ids.BannerId),
      interstitialId_(ids.InterstitialId),
      rewardedVideoId_(ids.RewardedVideoId),
      ownBannerBackground_(ids.ShouldShowLumettaCommonBannerBackground) {}

void AdMediation::SetIds(std::string bannerId, std::string interstitialId, std::string rewardedVideoId) {
    bannerId_ = std::move(bannerId);
    interstitialId_ = std::move(interstitialId);
    rewardedVideoId_ = std::move(rewardedVideoId);
}

std::string AdMediation::ToString() const {
    return "SDK [B:" + bannerId_ + ", I:" + interstitialId_ + ", R:" + rewardedVideoId_ + "]";
}

// Banners have no separate shown report, so a loaded banner counts as shown at once.
void AdMediation::EmitBannerLoadedEvent(const std::string& unitId) {
    SetBannerFlags(true, true);
    OnBannerLoaded.Invoke(unitId);
}

void AdMediation::EmitBannerClickedEvent(const std::string& unitId) { OnBannerClicked.Invoke(unitId); }

void AdMediation::EmitBannerFailedEvent(const std::string& unitId, const std::string& error) {
    SetBannerFlags(false, false);
    // Runs the concrete adapter's override. It comes before the listeners so that a banner one of
    // them requests in response is not torn down here.
    DestroyBanner();
    OnBannerFailed.Invoke(unitId, error);
}

void AdMediation::EmitInterstitialLoadedEvent(const std::string& unitId) {
    interstitialLoaded_ = true;
    OnInterstitialLoaded.Invoke(unitId);
}

// The loaded flag stays set while the ad plays. The pair (loaded, shown) goes from (true, false)
// to (true, true), then to (false, false) on hidden or failed.
void AdMediation::EmitInterstitialShownEvent(const std::string& unitId) {
    interstitialShown_ = true;
    OnInterstitialShown.Invoke(unitId);
}

void AdMediation::EmitInterstitialClickedEvent(const std::string& unitId) { OnInterstitialClicked.Invoke(unitId); }

void AdMediation::EmitInterstitialHiddenEvent(const std::string& unitId) {
    SetInterstitialFlags(false, false);
    OnInterstitialHidden.Invoke(unitId);
}

// By the time listeners run, the flags no longer tell whether the ad had been showing; a listener
// that needs to know must keep its own record.
void AdMediation::EmitInterstitialFailedEvent(const std::string& unitId, const std::string& error) {
    SetInterstitialFlags(false, false);
    OnInterstitialFalied.Invoke(unitId, error);
}

void AdMediation::EmitRewardedAdLoadedEvent(const std::string& unitId) {
    rewardedLoaded_ = true;
    OnRewardedAdLoaded.Invoke(unitId);
}

void AdMediation::EmitRewardedAdShownEvent(const std::string& unitId) {
    rewardedShown_ = true;
    OnRewardedAdShown.Invoke(unitId);
}

void AdMediation::EmitRewardedAdClickedEvent(const std::string& unitId) { OnRewardedAdClicked.Invoke(unitId); }

void AdMediation::EmitRewardedAdHiddenEvent(const std::string& unitId) {
    SetRewardedFlags(false, false);
    OnRewardedAdHidden.Invoke(unitId);
}

// Touches no flag, so it may come before or after the hidden report.
void AdMediation::EmitRewardedAdReceivedRewardEvent(const std::string& unitId, const AdReward& reward) {
    OnRewardedAdReceivedReward.Invoke(unitId, reward);
}

void AdMediation::EmitRewardedAdFailedEvent(const std::string& unitId, const std::string& error) {
    SetRewardedFlags(false, false);
    OnRewardedAdFailed.Invoke(unitId, error);
}

void AdMediation::Trim() {
    bannerId_ = Trimmed(bannerId_);
    interstitialId_ = Trimmed(interstitialId_);
    rewardedVideoId_ = Trimmed(rewardedVideoId_);
}

// Listeners and the loaded and shown flags are not carried over. The result is null for an
// unsupported type, so callers must check it.
std::unique_ptr<AdMediation> AdMediation::Clone() const {
    std::unique_ptr<AdMediation> copy;
    switch (type_) {
        case AdMediationType::ApplovinMax: copy = std::make_unique<ApplovinAdMediation>(); break;
        case AdMediationType::MopubWaterfall: copy = std::make_unique<MopubAdMediation>(); break;
        default: engine::Log::Error("Unsupported AdMediation Type"); return nullptr;
    }
    copy->SetType(type_);
    copy->SetPlatform(platform_);
    copy->SetIds(bannerId_, interstitialId_, rewardedVideoId_);
    copy->SetShouldShowLumettaCommonBannerBackground(ownBannerBackground_);
    return copy;
}

std::unique_ptr<AdMediation> CreateAdMediation(const AdIds& ids) {
    std::unique_ptr<AdMediation> made;
    switch (ids.Type) {
        case AdMediationType::ApplovinMax: made = std::make_unique<ApplovinAdMediation>(ids); break;
        case AdMediationType::MopubWaterfall: made = std::make_unique<MopubAdMediation>(ids); break;
        case AdMediationType::IronsouceWaterfall: made = std::make_unique<IronsourceAdMediation>(ids); break;
        case AdMediationType::AdmobOpenbidding: made = std::make_unique<AdmobAdMediation>(ids); break;
        // Every other type gets the base adapter, so unlike Clone this never returns null.
        default: made = std::make_unique<AdMediation>(ids); break;
    }
    made->Trim();
    return made;
}

}  // namespace Lumetta::Ads
