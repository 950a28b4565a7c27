#pragma once
// Consent for AppLovin MAX: the SDK's start-up report says whether consent
// applies on this device; the answer and the user's consent are kept under
// "ApplovinSensitivity" and "ApplovinConsent".

#include "engine/core/Event.h"
#include "services/ads/ConsentChecker.h"
#include "services/ads/MaxSdk.h"

namespace Lumetta::Consent {

class ApplovinConsentChecker final : public ConsentChecker {
public:
    static constexpr const char* SensitivityKey = "ApplovinSensitivity";
    static constexpr const char* ConsentKey = "ApplovinConsent";

    static ApplovinConsentChecker& Instance();

    // Starts the ad network (which starts the SDK) and waits for its report.
    void Init(ConfigTimeSpan timeout, Inited inited) override;
    void SetConsentedAll() override;
    void Reset() override;
    Ternary GetSensitivity() const override { return StoredTernary(SensitivityKey); }
    Status GetConsent() const override { return StoredStatus(ConsentKey); }

private:
    void OnSdkInitialized(const Ads::MaxSdk::SdkConfiguration& configuration);

    Inited inited_;
    uint64_t subscribedSdk_ = 0;  // generation of the SDK listened to
    engine::Event<const Ads::MaxSdk::SdkConfiguration&>::Id listener_ = 0;
};

}  // namespace Lumetta::Consent
