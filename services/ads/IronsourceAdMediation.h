#pragma once
// IronSource: kept for id sets that name it, with no network behind it;
// every request stays "not loaded".

#include <string>

#include "services/ads/AdMediation.h"

namespace Lumetta::Ads {

class IronsourceAdMediation final : public AdMediation {
public:
    IronsourceAdMediation() { SetType(AdMediationType::IronsouceWaterfall); }
    explicit IronsourceAdMediation(const AdIds& ids) : AdMediation(ids) {}
    const char* ClassName() const override { return "IronsourceAdMediation"; }

    std::string IronsourceAppKey;
};

}  // namespace Lumetta::Ads
