#pragma once
// The sound switch, saved under "SE" and mirrored in Config.CanPlaySound.

#include "framework/ui/SettingSwitchIcon.h"

namespace Tavrin {

class SeIcon : public SettingSwitchIcon {
public:
    static constexpr const char* kKey = "SE";

protected:
    const char* Key() const override { return kKey; }
    bool Current() const override;
    void Apply(bool enabled) override;
};

}  // namespace Tavrin
