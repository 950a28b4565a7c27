/*
 * Picks an id in a fixed order: banner, interstitial, then rewarded video, which may itself be
 * empty.
 */
#include "services/ads/MopubAdMediation.h"

namespace Lumetta::Ads {

std::string MopubAdMediation::GetAnyId() const {
    if (!BannerId().empty()) return BannerId();
    if (!InterstitialId().empty()) return InterstitialId();
    return RewardedVideoId();
}

}  // namespace Lumetta::Ads
