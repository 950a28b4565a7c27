#pragma once
// The one gate through which the game asks for advertisements. This build has
// no ad network: no placement is ever due, and a request reports back at once,
// inside the call, through its success callback, so a caller's flow continues
// exactly as after a shown advertisement.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "services/app/SettingsObject.h"

namespace Lumetta::Ads {

class AdManager : public SettingsObject<AdManager> {
public:
    enum class Error : int32_t {
        None = 0,
        NotAvailable = 1,
        NotDecidedConsent = 2,
        NotInternetReachable = 3,
        NotInitedYet = 4,
        FailedToLoad = 5,
        NotLoadedYet = 6,
        SkippedByUser = 7,
        SkippedByConditionToShow = 9,
    };

    static constexpr const char* DefaultInterstitialKey = "default_interstitial";

    // Whether an advertisement of the placement is due.
    bool ShouldShowAd(const std::string& key) const;

    // onSuccess or onFailure runs exactly once, possibly inside this call.
    void ShowInterstitialWithKey(const std::string& key, std::function<void()> onSuccess,
                                 std::function<void(Error)> onFailure);
};

}  // namespace Lumetta::Ads

ENGINE_ENUM_NAMES(Lumetta::Ads::AdManager::Error, {"None", 0}, {"NotAvailable", 1}, {"NotDecidedConsent", 2},
                  {"NotInternetReachable", 3}, {"NotInitedYet", 4}, {"FailedToLoad", 5}, {"NotLoadedYet", 6},
                  {"SkippedByUser", 7}, {"SkippedByConditionToShow", 9})
