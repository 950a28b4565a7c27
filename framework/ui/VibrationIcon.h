#pragma once
// The vibration switch, saved under "Vibration", mirrored in
// Config.CanPlayVibration and passed on to the vibration manager.

#include "framework/ui/SettingSwitchIcon.h"

namespace Tavrin {

class VibrationIcon : public SettingSwitchIcon {
public:
    static constexpr const char* kKey = "Vibration";

protected:
    const char* Key() const override { return kKey; }
    bool Current() const override;
    void Apply(bool enabled) override;
};

}  // namespace Tavrin
