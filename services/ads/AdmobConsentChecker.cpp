/*
 * Asks the consent plugin, through its scene object, whether consent applies and keeps the result
 * as a stored sensitivity. Init returns before the answer is known; storing and the caller's
 * callback wait for the plugin's reply, except that a missing scene object reports Failed at once.
 */
#include "services/ads/AdmobConsentChecker.h"

#include "services/ads/AdmobConsentObject.h"

namespace Lumetta::Consent {

AdmobConsentChecker& AdmobConsentChecker::Instance() {
    static AdmobConsentChecker checker;
    return checker;
}

void AdmobConsentChecker::Init(ConfigTimeSpan /*timeout*/, Inited inited) {
    AdmobConsentObject* bridge = AdmobConsentObject::Instance();
    if (!bridge) {
        if (inited) inited(Status::Failed);
        return;
    }
    bridge->CheckConsent([inited = std::move(inited)](AdmobConsentObject::Status answer) {
        using A = AdmobConsentObject::Status;
        Status status = Status::Failed;
        switch (answer) {
            case A::Unknown: status = Status::Unknown; break;
            case A::Personalized: status = Status::Consented; break;
            case A::NonPersonalized: status = Status::Denied; break;
            case A::Insensitive: status = Status::Insensitive; break;
            case A::Failed: status = Status::Failed; break;
        }
        // Unknown, Personalized and NonPersonalized all store True; Failed stores nothing, so an
        // earlier value stays. Storing comes before the callback, which can then read the new
        // sensitivity.
        if (status == Status::Insensitive) Store(SensitivityKey, static_cast<int32_t>(Ternary::False));
        else if (status != Status::Failed) Store(SensitivityKey, static_cast<int32_t>(Ternary::True));
        if (inited) inited(status);
    });
}

// The consent is stored even when there is no scene object to tell the plugin.
void AdmobConsentChecker::SetConsentForAdmob() {
    if (AdmobConsentObject* bridge = AdmobConsentObject::Instance()) bridge->SetConsent(true);
    Store(ConsentKey, static_cast<int32_t>(Status::Consented));
}

void AdmobConsentChecker::Reset() {
    Delete(ConsentKey);
    Delete(SensitivityKey);
}

}  // namespace Lumetta::Consent
