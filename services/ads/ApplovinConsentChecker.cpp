/*
 * Learns from the MAX SDK's start-up report whether consent applies and passes a status to the
 * caller of Init. Init keeps the callback, subscribes, and only then starts the ad network and the
 * SDK, so the report finds both in place. SetConsentedAll records the user's consent separately,
 * and a later report can hand it back through GetConsent.
 */
#include "services/ads/ApplovinConsentChecker.h"

#include "services/ads/AdmobConsentChecker.h"
#include "services/ads/ConsentManager.h"

namespace Lumetta::Consent {

ApplovinConsentChecker& ApplovinConsentChecker::Instance() {
    static ApplovinConsentChecker checker;
    return checker;
}

void ApplovinConsentChecker::Init(ConfigTimeSpan /*timeout*/, Inited inited) {
    // A later Init replaces the callback but keeps the subscription.
    inited_ = std::move(inited);
    Ads::MaxSdk& sdk = Ads::MaxSdk::Instance();
    // One subscription, whatever the number of calls.
    if (subscribedSdk_ != sdk.generation()) {
        subscribedSdk_ = sdk.generation();
        listener_ = sdk.OnSdkInitializedEvent.Add(
            [this](const Ads::MaxSdk::SdkConfiguration& configuration) { OnSdkInitialized(configuration); });
    }
    ConsentManager::AdHooks().initAdMediation();
    // The ad network starts the SDK; a start-up of our own makes sure it reports.
    sdk.InitializeSdk();
}

void ApplovinConsentChecker::OnSdkInitialized(const Ads::MaxSdk::SdkConfiguration& configuration) {
    using State = Ads::MaxSdk::ConsentDialogState;
    // A copy is called, so a callback that runs Init again may replace inited_ meanwhile. The
    // member is not cleared, so a further report calls it again.
    Inited inited = inited_;
    switch (configuration.consentDialogState) {
        case State::Applies:
            // Stored before the callback, which receives the consent kept so far, for example
            // Consented after an earlier SetConsentedAll.
            Store(SensitivityKey, static_cast<int32_t>(Ternary::True));
            if (inited) inited(GetConsent());
            break;
        case State::DoesNotApply:
            Store(SensitivityKey, static_cast<int32_t>(Ternary::False));
            if (inited) inited(Status::Insensitive);
            break;
        case State::Unknown:
            // Nothing is stored: the sensitivity stays undecided and ad requests wait.
            if (inited) inited(Status::Insensitive);
            break;
        // Any other value stores nothing and leaves the callback uncalled.
        default:
            break;
    }
}

// One consent serves both networks: MAX is told directly, AdMob through its own checker, which
// keeps it under its own key.
void ApplovinConsentChecker::SetConsentedAll() {
    Ads::MaxSdk::Instance().SetHasUserConsent(true);
    AdmobConsentChecker::Instance().SetConsentForAdmob();
    Store(ConsentKey, static_cast<int32_t>(Status::Consented));
}

// Only this checker's keys are deleted; the AdMob consent set by SetConsentedAll stays until that
// checker is reset.
void ApplovinConsentChecker::Reset() {
    Delete(ConsentKey);
    Delete(SensitivityKey);
}

}  // namespace Lumetta::Consent
