#pragma once
// The item shop: its shops by type (one shown at a time, switched by their
// tabs), the purchase dialog for the item tapped, the warning when coins do
// not cover it, and the item an achievement has just won. A purchase spends
// through the money keeper and is saved at once; every item won reports
// "purchased_item" with the shop type and the item's key.

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "framework/core/SingletonComponent.h"
#include "framework/shop/ShopType.h"
#include "framework/ui/Dialog.h"
#include "services/app/EventKey.h"

namespace Tavrin::Skin {

class PurchaseDialog;
class Shop;
class SkinItem;

class ShopManager : public SingletonComponent<ShopManager> {
public:
    static constexpr const char* EventName = "purchased_item";
    static constexpr const char* ShopTypeParameterName = "shop_type";
    static constexpr const char* ItemName = "item_name";
    static constexpr const char* NotEnoughMessage = "Not enough star.";
    static const Lumetta::Analytics::EventKey<std::string, std::string>& PurchasedItemKey();

    ShopManager() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    // Registers the shops below it and finds the purchase dialog.
    void Awake() override;
    void Start() override;

    // Hides every shop but the current one.
    void ShowShop();
    bool HasShop(ShopType type) const;
    void ShowShop(ShopType type);
    void HideShop(ShopType type);
    void SwitchShop(ShopType to);
    void OnTapTab(int32_t shopNum);
    void OnSelectItem(SkinItem* item);
    void ShowDialog(SkinItem* item);
    void OnTapPurchase();
    void OnTapCancel();
    int32_t GetTotalUnlockedAmount() const;
    int32_t GetTotalItemAmount() const;
    bool HasPurchasableItem() const;
    engine::Color GetColor(ShopType type, int32_t order) const;
    void ShowNewUnlockedItem();

    ShopType CurrentViewingShop() const { return currentViewingShop; }
    bool CanPurchase() const { return canPurchase; }
    SkinItem* CurrentSelectItem() const { return currentSelectItem.get(); }
    Shop* GetShop(ShopType type) const;
    const std::map<ShopType, engine::Ref<Shop>>& ShopDict() const { return shopDict; }

    // Designer-set.
    engine::Ref<Dialog> warningDialog;
    engine::Ref<PurchaseDialog> purchaseDialog;

    // Set by an achievement item found won and not yet owned.
    engine::Ref<SkinItem> NewUnlockedAchievementItem;

private:
    void HidePurchaseDialog();
    void ShowWarning();

    ShopType currentViewingShop = ShopType::Skin;
    engine::Ref<SkinItem> currentSelectItem;
    bool canPurchase = false;
    std::map<ShopType, engine::Ref<Shop>> shopDict;
};

}  // namespace Tavrin::Skin
