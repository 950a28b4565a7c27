/*
 * Enters the ad and consent classes listed below in the engine's type registry, all in one call
 * that takes nothing and keeps no state of its own. The AdMediation adapters and the Condition
 * classes, which code builds directly, are not on the list.
 */
#include "services/ads/AdTypes.h"

#include "engine/core/TypeRegistry.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdmobConsentObject.h"
#include "services/ads/BannerBackground.h"
#include "services/ads/ConsentDialog.h"
#include "services/ads/ConsentManager.h"
#include "services/ads/DummyAdsScreen.h"
#include "services/ads/DummyBannerView.h"
#include "services/ads/SafeAreaBounds.h"

void Lumetta::AdTypes::Register() {
    engine::TypeRegistry::Register<Lumetta::Ads::AdManager>();
    engine::TypeRegistry::Register<Lumetta::Consent::AdmobConsentObject>();
    engine::TypeRegistry::Register<Lumetta::Ads::BannerBackground>();
    engine::TypeRegistry::Register<Lumetta::Consent::ConsentDialog>();
    engine::TypeRegistry::Register<Lumetta::Consent::ConsentManager>();
    engine::TypeRegistry::Register<Lumetta::Ads::DummyAdsScreen>();
    engine::TypeRegistry::Register<Lumetta::Ads::DummyBannerView>();
    engine::TypeRegistry::Register<Lumetta::Ads::SafeAreaBounds>();
}
