#pragma once
// One colour of the selected skin: its swatch with a darker shadow; a tap
// asks for that colour when it is unlocked.

#include <cstdint>
#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "framework/ui/ButtonParts.h"
#include "framework/ui/ImageParts.h"

class ColorChangeButton : public Tavrin::ButtonParts {
public:
    static constexpr float kShadowDarkening = 0.3f;

    void Fields(engine::FieldVisitor& v) override;

    void Prepare(int32_t cId, const engine::Color& myColor, bool canUse);
    void OnClick() override;

    int32_t ColorId() const { return colorId; }
    bool CanUse() const { return canUse; }

    std::function<void(int32_t)> onTapAction;
    // Designer-set.
    engine::Ref<Tavrin::ImageParts> shadow;

private:
    int32_t colorId = 0;
    bool canUse = false;
};
