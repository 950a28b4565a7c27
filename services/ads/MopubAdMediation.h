#pragma once
// MoPub: kept for id sets that name it, with no network behind it. It asks
// for the ad manager's own banner strip; every request stays "not loaded".

#include "services/ads/AdMediation.h"

namespace Lumetta::Ads {

class MopubAdMediation final : public AdMediation {
public:
    MopubAdMediation() { SetType(AdMediationType::MopubWaterfall); }
    explicit MopubAdMediation(const AdIds& ids) : AdMediation(ids) {}
    const char* ClassName() const override { return "MopubAdMediation"; }
    void InitSdk() override { SetShouldShowLumettaCommonBannerBackground(true); }
    // The first id that is set (not used by the manager).
    std::string GetAnyId() const;
};

}  // namespace Lumetta::Ads
