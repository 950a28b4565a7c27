#pragma once
// AdMob: kept for id sets that name it, with no network behind it; every
// request stays "not loaded".

#include "services/ads/AdMediation.h"

namespace Lumetta::Ads {

class AdmobAdMediation final : public AdMediation {
public:
    AdmobAdMediation() { SetType(AdMediationType::AdmobOpenbidding); }
    explicit AdmobAdMediation(const AdIds& ids) : AdMediation(ids) {}
    const char* ClassName() const override { return "AdmobAdMediation"; }
};

}  // namespace Lumetta::Ads
