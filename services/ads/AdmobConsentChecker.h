#pragma once
// Consent for AdMob through the publisher's consent plugin; kept under
// "AdmobSensitivity" and "AdmobConsent".

#include "services/ads/ConsentChecker.h"

namespace Lumetta::Consent {

class AdmobConsentChecker final : public ConsentChecker {
public:
    static constexpr const char* SensitivityKey = "AdmobSensitivity";
    static constexpr const char* ConsentKey = "AdmobConsent";

    static AdmobConsentChecker& Instance();

    void Init(ConfigTimeSpan timeout, Inited inited) override;
    void SetConsentedAll() override { SetConsentForAdmob(); }
    // Tells the plugin the user consents and keeps it.
    void SetConsentForAdmob();
    void Reset() override;
    Ternary GetSensitivity() const override { return StoredTernary(SensitivityKey); }
    Status GetConsent() const override { return StoredStatus(ConsentKey); }
};

}  // namespace Lumetta::Consent
