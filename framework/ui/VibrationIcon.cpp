/*
 * Connects the vibration switch to Config, from which Current reads, and to the vibration manager.
 * Without a Config the switch reads as off.
 */
#include "framework/ui/VibrationIcon.h"

#include "feedback/VibrationManager.h"
#include "framework/core/Config.h"

namespace Tavrin {

bool VibrationIcon::Current() const {
    const Config* config = Config::Instance();
    return config && config->CanPlayVibration();
}

void VibrationIcon::Apply(bool enabled) {
    Config* config = Config::Instance();
    if (config) config->SetCanPlayVibration(enabled);
    // Passes on what Config holds after the set, not simply the requested value.
    if (auto* manager = Lumetta::VibrationManager::Instance()) manager->SetEnable(config ? config->CanPlayVibration() : enabled);
}

}  // namespace Tavrin
