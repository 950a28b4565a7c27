#pragma once
// The lower line of an item button: the coin price, or the progress of the
// achievement that gives the item, or nothing once the item is owned.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/ui/GaugeParts.h"
#include "framework/ui/ImageParts.h"
#include "framework/ui/TextParts.h"

namespace Tavrin::Skin {

class SkinItemInfo : public engine::Behaviour {
public:
    SkinItemInfo() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;

    void ShowCoin(int32_t price);
    void ShowAchievement(float rate);
    void HideAll();

    // Designer-set.
    engine::Ref<ImageParts> icon;
    engine::Ref<TextParts> priceText;
    engine::Ref<GaugeParts> gauge;
};

}  // namespace Tavrin::Skin
