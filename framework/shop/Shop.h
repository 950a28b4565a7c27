#pragma once
// One shop of the item shop: its item buttons, made from its table's rows
// in their order on copies from the item spawner, the count of owned items,
// and the selected item.

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "framework/pooling/Spawner.h"
#include "framework/shop/ShopTab.h"
#include "framework/shop/ShopTable.h"
#include "framework/shop/ShopType.h"
#include "framework/shop/SkinItem.h"
#include "framework/ui/ImageParts.h"
#include "framework/ui/TextParts.h"

namespace Tavrin::Skin {

class Shop : public engine::Behaviour {
public:
    Shop() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    // Finds the item spawner and the tab below it, names the tab and puts the items.
    void Awake() override;
    void Start() override;

    void PutItems();
    void UpdateUnlockedAmount();
    // Selects the owned item of that order, or offers the other one for purchase.
    void OnSelect(int32_t selectOrder);
    // The game's use of a selected item; nothing in the framework.
    virtual void UseItem() {}
    bool Purchase(SkinItem* item);
    void Purchased(int32_t selectOrder);
    bool HasPurchasableItem() const;
    engine::Color GetColor(int32_t order) const;
    engine::GameObject* GetSkinObj(int32_t order) const;
    engine::Texture2D* GetTexture(int32_t order) const;
    void Show();
    void Hide();

    int32_t UnlockedAmount() const;
    // Rows not hidden.
    int32_t ItemAmount() const;
    SkinItem* FindItem(int32_t order) const;
    SkinItem* CurrentSelectItem() const { return currentSelectItem.get(); }
    const std::vector<engine::Ref<SkinItem>>& ItemList() const { return itemList; }
    ShopTab* MyShopTab() const { return shopTab.get(); }

    // Designer-set.
    ShopType shopType = ShopType::Skin;
    engine::Ref<TextParts> collectedAmountText;
    engine::Ref<ShopTable> shopTable;
    engine::Ref<ImageParts> background;

private:
    const SkinInfo* FindRow(int32_t order) const;

    engine::Ref<ShopTab> shopTab;
    std::vector<engine::Ref<SkinItem>> itemList;
    engine::Ref<Spawner> itemSapwner;
    engine::Ref<SkinItem> currentSelectItem;
};

}  // namespace Tavrin::Skin
