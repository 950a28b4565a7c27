#pragma once
// Consent for the MoPub waterfall: never region-sensitive, nothing kept.

#include "services/ads/ConsentChecker.h"

namespace Lumetta::Consent {

class MopubConsentChecker final : public ConsentChecker {
public:
    static MopubConsentChecker& Instance();
};

}  // namespace Lumetta::Consent
