#pragma once
// Cross promotion: the designer-set list of the publisher's other apps, of
// which this app's own entry is dropped, shown one after another from a
// random start; and the tracking links the spots open and report to. A
// settings asset ("Settings/CrossPromotionAdManager"), started before the
// first scene when the asset exists. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "services/app/ConfigTimeSpan.h"
#include "services/app/CrossPromotionAdSettings.h"
#include "services/app/SettingsObject.h"

namespace Lumetta {

class CrossPromotionAdManager final : public SettingsObject<CrossPromotionAdManager> {
public:
    // Designer-set.
    engine::Ref<CrossPromotionAdSettings> presetCrossPromotionAdSettings;
    // How long an impression request may take before it counts as failed.
    ConfigTimeSpan impressionTimeout = ConfigTimeSpan::CreateFromTotalSeconds(10);

    std::vector<CrossPromotionAdSetting> availableCrossPromotionAdSettings;
    int32_t currentCrossPromotionAdIndex = 0;
    // Empty when the device gives none or the player limits tracking.
    std::string AdvertisingId;
    // "ios", "android" or empty.
    std::string PlatformString;

    void Fields(engine::FieldVisitor& v) override;
    // Once: LoadData(), LoadPlatform(), LoadAdID().
    void Init() override;

    void LoadData();
    void LoadPlatform();
    void LoadAdID();
    void LoadDeviceInformation();

    // The next entry of the rotation, wrapping; null when the list is empty.
    const CrossPromotionAdSetting* GetNextAvailableCrossPromotionAdSetting();

    // The link with the advertising id, this app's identifier and the
    // platform as query parameters, each percent-encoded.
    std::string LinkWithParameters(const std::string& link) const;
};

}  // namespace Lumetta
