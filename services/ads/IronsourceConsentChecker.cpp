#include "services/ads/IronsourceConsentChecker.h"

#include "services/ads/AdmobConsentChecker.h"

namespace Lumetta::Consent {

IronsourceConsentChecker& IronsourceConsentChecker::Instance() {
    static IronsourceConsentChecker checker;
    return checker;
}

void IronsourceConsentChecker::Init(ConfigTimeSpan /*timeout*/, Inited inited) {
    // The network never needs consent here: it starts like an insensitive one.
    if (inited) inited(GetConsent() == Status::Consented ? Status::Consented : Status::Insensitive);
}

void IronsourceConsentChecker::SetConsentedAll() {
    AdmobConsentChecker::Instance().SetConsentForAdmob();
    Store(ConsentKey, static_cast<int32_t>(Status::Consented));
}

}  // namespace Lumetta::Consent
