#pragma once
// One item button of the item shop. Its saved key is the shop type's
// number, "_" and the row's unique key; an encrypted bool there says it is
// owned (true by default only for DefaultCar). A tap on an owned item selects
// it; a tap on another opens the purchase dialog.

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "framework/shop/ShopType.h"
#include "framework/shop/SkinInfo.h"
#include "framework/shop/SkinItemInfo.h"
#include "framework/ui/ImageParts.h"
#include "framework/ui/TextParts.h"

namespace Tavrin::Skin {

class SkinItem : public ImageParts, public engine::IPointerClickHandler {
public:
    static constexpr const char* TotalSkinItemKey = "TotalSkin";
    static constexpr std::array<std::string_view, 1> DefaultUnlockSkinKeys{"DefaultCar"};

    void Fields(engine::FieldVisitor& v) override;
    // Finds its item info among its children, then the image part's hook.
    void Awake() override;

    void Initialize(const SkinInfo& row, ShopType type);
    void SetState();
    void SetAchievement(Lumetta::AchievementBase* achievement);
    void Unlock();
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnTap();
    void OnSelect();
    void OnChange();

    const SkinInfo& MySkinInfo() const { return mySkinInfo; }
    const std::string& MyKey() const { return myKey; }
    ShopType MyShopType() const { return myShopType; }
    bool IsUnlocked() const { return isUnlocked; }
    SkinItemInfo* ItemInfo() const { return itemInfo.get(); }

    // Designer-set.
    engine::Ref<ImageParts> selectedColor;
    engine::Ref<ImageParts> thumbnail;
    engine::Ref<ImageParts> choiseIcon;
    engine::Ref<TextParts> itemName;

private:
    SkinItemInfo* FindItemInfo();

    SkinInfo mySkinInfo;
    std::string myKey;
    ShopType myShopType = ShopType::Skin;
    bool isUnlocked = false;
    engine::Ref<SkinItemInfo> itemInfo;
};

}  // namespace Tavrin::Skin
