#pragma once
// One designer-set id set of the ad manager: the network, the platform it is
// for and the three ad unit ids. The manager makes its adapter from the set
// that matches the running platform and the configured network.

#include <cstdint>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/platform/Application.h"
#include "services/ads/AdMediationType.h"

namespace Lumetta::Ads {

// The two platforms an id set can be for, numbered as the runtime platforms.
enum class AdPlatform : int32_t { IPhonePlayer = 8, Android = 11 };

inline engine::RuntimePlatform ToRuntimePlatform(AdPlatform platform) {
    return platform == AdPlatform::Android ? engine::RuntimePlatform::Android : engine::RuntimePlatform::IPhonePlayer;
}

struct AdIds {
    AdIds() = default;
    AdIds(AdMediationType type, AdPlatform platform, bool ownBannerBackground = false)
        : Type(type), Platform(platform), ShouldShowLumettaCommonBannerBackground(ownBannerBackground) {}

    AdMediationType Type = AdMediationType::Dummy;
    AdPlatform Platform = AdPlatform::IPhonePlayer;
    std::string BannerId;
    std::string InterstitialId;
    std::string RewardedVideoId;
    bool ShouldShowLumettaCommonBannerBackground = false;

    void Fields(engine::FieldVisitor& v) {
        v("Type", Type);
        v("Platform", Platform);
        v("BannerId", BannerId);
        v("InterstitialId", InterstitialId);
        v("RewardedVideoId", RewardedVideoId);
        v("ShouldShowLumettaCommonBannerBackground", ShouldShowLumettaCommonBannerBackground);
    }
};

}  // namespace Lumetta::Ads

ENGINE_ENUM_NAMES(Lumetta::Ads::AdPlatform, {"IPhonePlayer", 8}, {"Android", 11})
