/*
 * Routes taps between the tabs, the item buttons and the shops. A tap on an owned item goes
 * through OnSelectItem to its shop; an unowned one goes to ShowDialog, which stores the item and
 * canPurchase for a later OnTapPurchase. Shops are looked up in shopDict, which Awake fills, so
 * the calls by type depend on Awake having run. currentViewingShop tells SwitchShop which shop to
 * hide.
 */
#include "framework/shop/ShopManager.h"

#include <algorithm>

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "framework/core/PersistentEvent.h"
#include "framework/economy/MoneyManager.h"
#include "framework/panels/PanelSwitcher.h"
#include "framework/shop/PurchaseDialog.h"
#include "framework/shop/Shop.h"
#include "framework/shop/SkinItem.h"
#include "services/app/EncryptedPrefs.h"

namespace Tavrin::Skin {

const Lumetta::Analytics::EventKey<std::string, std::string>& ShopManager::PurchasedItemKey() {
    static const Lumetta::Analytics::EventKey<std::string, std::string> key(EventName, ShopTypeParameterName,
                                                                           ItemName);
    return key;
}

void ShopManager::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("warningDialog", warningDialog);
    v("purchaseDialog", purchaseDialog);
}

void ShopManager::Awake() {
    SingletonComponent::Awake();
    shopDict.clear();
    // When two shops share a type, the last one found wins, and the earlier one is out of reach of
    // the lookups and the totals.
    for (Shop* shop : GetComponentsInChildren<Shop>(true)) shopDict[shop->shopType].Reset(shop);
    currentViewingShop = ShopType::Skin;
    if (!purchaseDialog) purchaseDialog.Reset(GetComponentInChildren<PurchaseDialog>(true));
}

// Hiding dims a tab through a ref that Shop::Awake sets, so doing it any earlier could miss the
// tabs.
void ShopManager::Start() { ShowShop(); }

void ShopManager::ShowShop() {
    for (const auto& [type, shop] : shopDict)
        if (shop && type != currentViewingShop) shop->Hide();
}

bool ShopManager::HasShop(ShopType type) const {
    const auto it = shopDict.find(type);
    if (it != shopDict.end() && it->second) return true;
    engine::Log::Error("error. shop switcher hasn't " + engine::EnumName(type) + " shop.");
    return false;
}

Shop* ShopManager::GetShop(ShopType type) const {
    const auto it = shopDict.find(type);
    return it == shopDict.end() ? nullptr : it->second.get();
}

void ShopManager::ShowShop(ShopType type) {
    if (!HasShop(type)) return;
    GetShop(type)->Show();
    currentViewingShop = type;
}

void ShopManager::HideShop(ShopType type) {
    if (!HasShop(type)) return;
    GetShop(type)->Hide();
}

void ShopManager::SwitchShop(ShopType to) {
    // The target is checked before anything is hidden, so a type without a shop leaves the current
    // one in view.
    if (to == currentViewingShop || !HasShop(to)) return;
    // Has to come before ShowShop, which overwrites currentViewingShop; the other way round, the
    // new shop would be the one hidden.
    HideShop(currentViewingShop);
    ShowShop(to);
}

void ShopManager::OnTapTab(int32_t shopNum) { SwitchShop(static_cast<ShopType>(std::clamp(shopNum, 0, 2))); }

void ShopManager::OnSelectItem(SkinItem* item) {
    if (!item) return;
    if (Shop* shop = GetShop(item->MyShopType())) shop->OnSelect(item->MySkinInfo().order);
}

void ShopManager::ShowDialog(SkinItem* item) {
    if (!item) return;
    // Holds the item offered in the dialog, unlike the field of the same name in Shop, which holds
    // the selected owned item.
    currentSelectItem.Reset(item);
    const MoneyManager* money = MoneyManager::Instance();
    // An achievement's item is won, never bought: its dialog only shows the progress.
    canPurchase = money && item->MySkinInfo().MyItemType() == SkinItemType::Coin &&
                  money->IsEnoughMoney(item->MySkinInfo().price) && !item->IsUnlocked();
    if (PurchaseDialog* dialog = purchaseDialog.get()) dialog->Show(item);
}

void ShopManager::OnTapPurchase() {
    SkinItem* item = currentSelectItem.get();
    if (!canPurchase) {
        ShowWarning();
    } else if (item) {
        Shop* shop = GetShop(item->MyShopType());
        // The price and the item it buys: one save.
        bool bought = false;
        Lumetta::IOUtility::EncryptedPrefs::Commit([&] {
            // Purchase asks the money keeper again, as canPurchase dates from the opening of the
            // dialog. Purchased runs only after a successful spend, so a refused one leaves the
            // item locked.
            bought = shop && shop->Purchase(item);
            if (bought) shop->Purchased(item->MySkinInfo().order);
        });
        if (!bought) ShowWarning();
    }
    // Uses up the permission: another tap on the button without a new ShowDialog ends in the
    // warning, not in a second spend.
    canPurchase = false;
    HidePurchaseDialog();
}

void ShopManager::OnTapCancel() { HidePurchaseDialog(); }

void ShopManager::ShowWarning() {
    if (Dialog* warning = warningDialog.get()) warning->Show(NotEnoughMessage);
}

void ShopManager::HidePurchaseDialog() {
    if (PurchaseDialog* dialog = purchaseDialog.get()) dialog->HideDialog();
}

int32_t ShopManager::GetTotalUnlockedAmount() const {
    int32_t total = 0;
    for (const auto& [type, shop] : shopDict)
        if (shop) total += shop->UnlockedAmount();
    return total;
}

int32_t ShopManager::GetTotalItemAmount() const {
    int32_t total = 0;
    for (const auto& [type, shop] : shopDict)
        if (shop) total += shop->ItemAmount();
    return total;
}

bool ShopManager::HasPurchasableItem() const {
    for (const auto& [type, shop] : shopDict)
        if (shop && shop->HasPurchasableItem()) return true;
    return false;
}

engine::Color ShopManager::GetColor(ShopType type, int32_t order) const {
    // HasShop logs a missing type, and the caller gets white, the same fallback Shop::GetColor has
    // for an order without a row.
    const Shop* shop = HasShop(type) ? GetShop(type) : nullptr;
    return shop ? shop->GetColor(order) : engine::Color::white;
}

void ShopManager::ShowNewUnlockedItem() {
    // Does nothing until SkinItem::SetAchievement has set an item. The ref is cleared after
    // ShowEvent, so the item can still be read during that call.
    if (!NewUnlockedAchievementItem) return;
    if (PanelSwitcher* switcher = PanelSwitcher::Instance()) switcher->ShowEvent(PanelType::NewSkinNotify);
    // Shown once: the item is owned from now on.
    NewUnlockedAchievementItem.Reset(nullptr);
}

}  // namespace Tavrin::Skin
