#include "services/ads/AdManager.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Lumetta::Ads::AdManager)

namespace Lumetta::Ads {

bool AdManager::ShouldShowAd(const std::string& /*key*/) const { return false; }

void AdManager::ShowInterstitialWithKey(const std::string& /*key*/, std::function<void()> onSuccess,
                                        std::function<void(Error)> /*onFailure*/) {
    if (onSuccess) onSuccess();
}

}  // namespace Lumetta::Ads
