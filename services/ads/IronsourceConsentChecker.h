#pragma once
// Consent for the IronSource waterfall: never region-sensitive; the user's
// consent is kept under "IronsourceConsent".

#include "services/ads/ConsentChecker.h"

namespace Lumetta::Consent {

class IronsourceConsentChecker final : public ConsentChecker {
public:
    static constexpr const char* ConsentKey = "IronsourceConsent";

    static IronsourceConsentChecker& Instance();

    // Reports Consented once consent was passed on, else Insensitive, so the
    // ad units start as with the other networks.
    void Init(ConfigTimeSpan timeout, Inited inited) override;
    void SetConsentedAll() override;
    void Reset() override { Delete(ConsentKey); }
    Ternary GetSensitivity() const override { return Ternary::False; }
    Status GetConsent() const override { return StoredStatus(ConsentKey); }
};

}  // namespace Lumetta::Consent
