#pragma once
// A saved on/off switch of the settings menu: read from its key (on by
// default) each time the icon is activated, toggled, saved and shown by a tap.
// The icon shows enableState or disableState in activeColor or deactiveColor.

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "framework/ui/ButtonParts.h"

namespace Tavrin {

class SettingSwitchIcon : public ButtonParts {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnActivate() override;
    // Toggles and saves the switch, then raises onClick.
    void OnClick() override;

    engine::Ref<engine::Sprite> enableState;
    engine::Ref<engine::Sprite> disableState;
    engine::Color activeColor = engine::Color::white;
    engine::Color deactiveColor = engine::Color::gray;

protected:
    SettingSwitchIcon() = default;

    virtual const char* Key() const = 0;
    virtual bool Current() const = 0;
    // Where the switch takes effect.
    virtual void Apply(bool enabled) = 0;
    void ShowState(bool enabled);
};

}  // namespace Tavrin
