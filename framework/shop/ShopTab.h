#pragma once
// The tab of one shop of the item shop: bright while its shop is shown,
// dimmed otherwise; a tap switches to its shop.

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "framework/shop/ShopType.h"
#include "framework/ui/ImageParts.h"
#include "framework/ui/TextParts.h"

namespace Tavrin::Skin {

class ShopTab : public ImageParts, public engine::IPointerClickHandler {
public:
    void Fields(engine::FieldVisitor& v) override;
    // Collects its parts (itself included) and its name text.
    void Awake() override;

    // Stores the type and shows its name.
    void Init(ShopType type);
    void Show() override;
    void Hide() override;
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnTap();

    ShopType MyShopType() const { return myShopType; }
    bool IsShown() const { return isShown; }

private:
    void Tint(const engine::Color& color);

    ShopType myShopType = ShopType::Skin;
    std::vector<engine::Ref<UIParts>> partsList;
    engine::Ref<TextParts> shopNameText;
    bool isShown = false;
};

}  // namespace Tavrin::Skin
