/*
 * Takes one item button from its table row to its saved ownership. Initialize copies the row,
 * builds the key, loads the owned state and then settles the lower line; Unlock turns a locked
 * item into an owned one and saves it. Taps go to ShopManager, and the shop calls back OnSelect
 * and OnChange to move the mark.
 */
#include "framework/shop/SkinItem.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "framework/shop/ShopManager.h"
#include "services/app/AnalyticsManager.h"
#include "services/app/EncryptedPrefs.h"

namespace Tavrin::Skin {

using Lumetta::IOUtility::EncryptedPrefs;

void SkinItem::Fields(engine::FieldVisitor& v) {
    ImageParts::Fields(v);
    v("selectedColor", selectedColor);
    v("thumbnail", thumbnail);
    v("choiseIcon", choiseIcon);
    v("itemName", itemName);
}

void SkinItem::Awake() {
    FindItemInfo();
    ImageParts::Awake();
}

SkinItemInfo* SkinItem::FindItemInfo() {
    if (!itemInfo) itemInfo.Reset(GetComponentInChildren<SkinItemInfo>(true));
    return itemInfo.get();
}

void SkinItem::Initialize(const SkinInfo& row, ShopType type) {
    mySkinInfo = row;
    myShopType = type;
    // Skin2 with the unique key "Red" gives "1_Red". Changing a shop type's number or a row's
    // uniqueKey makes the item look under a new key, so its saved ownership is no longer found.
    myKey = std::to_string(static_cast<int32_t>(type)) + "_" + row.uniqueKey;
    if (row.isHide) {
        gameObject()->SetActive(false);
        // Returns before SetState, so a hidden item has its row and key but no loaded owned state.
        return;
    }
    SkinItemInfo* info = FindItemInfo();
    if (info) info->ShowCoin(row.price);
    if (ImageParts* picture = thumbnail.get()) picture->ChangeImage(row.thumbnail.get());
    if (ImageParts* swatch = selectedColor.get()) swatch->ChangeColor(row.myColor);
    if (TextParts* name = itemName.get()) name->UpdateText(row.uniqueKey);
    if (ImageParts* choice = choiseIcon.get()) choice->Hide();
    // Must precede SetAchievement, which needs the loaded state to tell a new win from an old one.
    SetState();
    if (row.MyItemType() == SkinItemType::Coin) {
        if (info) info->ShowCoin(row.price);
    } else {
        SetAchievement(row.achievement.get());
    }
    // Needed although Unlock hides the line too: for an item loaded as owned, Unlock returns
    // early.
    if (isUnlocked && info) info->HideAll();
}

void SkinItem::SetState() {
    // Compares the unique key without the shop's number, so "0_DefaultCar" and "1_DefaultCar"
    // would both be owned by default.
    const bool byDefault = std::find(DefaultUnlockSkinKeys.begin(), DefaultUnlockSkinKeys.end(),
                                     std::string_view(mySkinInfo.uniqueKey)) != DefaultUnlockSkinKeys.end();
    isUnlocked = EncryptedPrefs::LoadEncryptedBool(myKey, byDefault);
}

void SkinItem::SetAchievement(Lumetta::AchievementBase* achievement) {
    if (!achievement) return;
    const bool reached = achievement->IsUnlocked();
    // Has to come before Unlock, which sets isUnlocked and saves it; at the next start the item
    // loads as owned and is not announced again.
    if (reached && !isUnlocked)
        if (ShopManager* manager = ShopManager::Instance()) manager->NewUnlockedAchievementItem.Reset(this);
    if (reached) {
        Unlock();
        return;
    }
    if (SkinItemInfo* info = FindItemInfo()) info->ShowAchievement(1.0f - achievement->GetRatio());
}

void SkinItem::Unlock() {
    // Keeps an owned item from being saved and reported again, since SetAchievement calls this
    // whenever the achievement is reached.
    if (isUnlocked) return;
    isUnlocked = true;
    // A purchase is kept at once: the encrypted store writes it through.
    EncryptedPrefs::SaveEncryptedBool(myKey, true);
    std::string shopName = engine::EnumName(myShopType);
    // Skin2 is reported as "skin2"; the unsigned char parameter keeps tolower defined for
    // characters that are negative as plain char.
    std::transform(shopName.begin(), shopName.end(), shopName.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    Lumetta::Analytics::AnalyticsManager::Instance().SendEvent(ShopManager::PurchasedItemKey(), shopName, myKey);
    if (SkinItemInfo* info = FindItemInfo()) info->HideAll();
}

void SkinItem::OnPointerClick(engine::PointerEventData& /*e*/) { OnTap(); }

void SkinItem::OnTap() {
    ChangeScale(engine::Vector3::one * 1.1f, 0.1f);
    ShopManager* manager = ShopManager::Instance();
    if (!manager) return;
    if (isUnlocked) manager->OnSelectItem(this);
    else manager->ShowDialog(this);
}

void SkinItem::OnSelect() {
    if (ImageParts* choice = choiseIcon.get()) choice->Show();
}

void SkinItem::OnChange() {
    if (ImageParts* choice = choiseIcon.get()) choice->Hide();
}

}  // namespace Tavrin::Skin
