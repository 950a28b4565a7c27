/*
 * Builds the rotation of promoted apps and the query parameters their links carry. Init() runs
 * once and fills the list, the platform text and the advertising id; the rotation then advances
 * one entry per request. LinkWithParameters() reads the stored id and platform, so both must be
 * loaded before a link is built.
 */
#include "services/app/CrossPromotionAdManager.h"

#include "engine/core/Random.h"
#include "engine/platform/AdvertisingId.h"
#include "engine/platform/Application.h"
#include "engine/platform/HttpRequest.h"
#include "services/app/LocalDateTime.h"

namespace Lumetta {

void CrossPromotionAdManager::Fields(engine::FieldVisitor& v) {
    v("presetCrossPromotionAdSettings", presetCrossPromotionAdSettings);
    v("impressionTimeout", impressionTimeout);
}

void CrossPromotionAdManager::Init() {
    if (isInitialized) return;
    // Set before the loading, so a repeated Init() keeps the current list and rotation position.
    isInitialized = true;
    LoadData();
    LoadPlatform();
    LoadAdID();
}

void CrossPromotionAdManager::LoadData() {
    availableCrossPromotionAdSettings.clear();
    const std::string& self = engine::Application::identifier();
    // Without a preset the list stays empty, the index is 0 and the rotation gives null.
    if (const CrossPromotionAdSettings* preset = presetCrossPromotionAdSettings.get()) {
        for (const CrossPromotionAdSetting& s : preset->settings)
            if (s.AppIdentifier != self) availableCrossPromotionAdSettings.push_back(s);
    }
    const int32_t count = static_cast<int32_t>(availableCrossPromotionAdSettings.size());
    // A stream of its own, so the game's seeded random numbers stay as they are;
    // seeded from the services' clock, which headless runs fix.
    engine::RandomGenerator pick(static_cast<uint32_t>(
        LocalDateTime::NowTimePoint().time_since_epoch().count() & 0xFFFFFFFFu));
    currentCrossPromotionAdIndex = count > 0 ? pick.Range(0, count) : 0;
}

void CrossPromotionAdManager::LoadPlatform() {
    switch (engine::Application::platform()) {
        case engine::RuntimePlatform::IPhonePlayer: PlatformString = "ios"; break;
        case engine::RuntimePlatform::Android: PlatformString = "android"; break;
        default: PlatformString.clear(); break;
    }
}

void CrossPromotionAdManager::LoadAdID() {
    // Cleared first, so a refused or missing answer on a later load does not leave the earlier id
    // in links.
    AdvertisingId.clear();
    if (const auto answer = engine::AdvertisingId::Request(); answer && answer->trackingEnabled)
        AdvertisingId = answer->id;
}

void CrossPromotionAdManager::LoadDeviceInformation() {
    LoadPlatform();
    LoadAdID();
}

const CrossPromotionAdSetting* CrossPromotionAdManager::GetNextAvailableCrossPromotionAdSetting() {
    const int32_t count = static_cast<int32_t>(availableCrossPromotionAdSettings.size());
    if (count == 0) return nullptr;
    // Steps before reading, so the first entry given is the one after the random start: with 3
    // entries and a start of 2, (2 + 1) % 3 gives entry 0.
    currentCrossPromotionAdIndex = (currentCrossPromotionAdIndex + 1) % count;
    // Points into the list, so it holds only until LoadData() rebuilds it; callers that need the
    // entry longer copy it.
    return &availableCrossPromotionAdSettings[static_cast<size_t>(currentCrossPromotionAdIndex)];
}

std::string CrossPromotionAdManager::LinkWithParameters(const std::string& link) const {
    using engine::HttpRequest;
    // Starts the query itself, so the link must come without one. Empty values still send their
    // parameter names.
    return link + "?advertising_id=" + HttpRequest::EscapeQueryValue(AdvertisingId) +
           "&bundle_id=" + HttpRequest::EscapeQueryValue(engine::Application::identifier()) +
           "&platform=" + HttpRequest::EscapeQueryValue(PlatformString);
}

}  // namespace Lumetta
