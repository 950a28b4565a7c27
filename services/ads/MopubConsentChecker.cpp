/*
 * Hands out one shared checker, built on the first call.
 */
#include "services/ads/MopubConsentChecker.h"

namespace Lumetta::Consent {

MopubConsentChecker& MopubConsentChecker::Instance() {
    static MopubConsentChecker checker;
    return checker;
}

}  // namespace Lumetta::Consent
