/*
 * Builds one shop's item buttons from its table and answers questions about them. Awake puts the
 * items and Start writes the count; later taps arrive through ShopManager at OnSelect, which
 * selects an owned item or hands an unowned one back for the dialog. A purchase takes two calls in
 * order: Purchase spends the money, then Purchased unlocks, recounts and selects. Lookups go by a
 * row's order and not by its position in itemList, so orders should be unique within a table.
 */
#include "framework/shop/Shop.h"

#include <algorithm>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Vector3.h"
#include "framework/economy/MoneyManager.h"
#include "framework/shop/ShopManager.h"

namespace Tavrin::Skin {

void Shop::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("shopType", shopType);
    v("collectedAmountText", collectedAmountText);
    v("shopTable", shopTable);
    v("background", background);
}

void Shop::Awake() {
    itemSapwner.Reset(GetComponentInChildren<Spawner>(true));
    shopTab.Reset(GetComponentInChildren<ShopTab>(true));
    if (ShopTab* tab = shopTab.get()) {
        // Init writes the type's name into a text that the tab's own Awake finds, so the tab has
        // to be awake first.
        engine::Runtime::Get().EnsureAwake(tab);
        tab->Init(shopType);
    }
    PutItems();
}

void Shop::Start() { UpdateUnlockedAmount(); }

void Shop::PutItems() {
    itemList.clear();
    const ShopTable* table = shopTable.get();
    if (!table) return;
    Spawner* spawner = itemSapwner.get();
    if (!spawner) {
        engine::Log::Error("error. shop " + gameObject()->name() + " has no item spawner.");
        return;
    }
    std::vector<const SkinInfo*> rows;
    for (const SkinInfo& row : table->skinList) rows.push_back(&row);
    // Rows with the orders 2, 0, 1 are put as 0, 1, 2. The sort is stable, so rows of equal order
    // keep their table order, and FindItem then returns the earlier one.
    std::stable_sort(rows.begin(), rows.end(), [](const SkinInfo* a, const SkinInfo* b) { return a->order < b->order; });
    // Every copy first: a hidden row's button goes inactive, and the spawner would lend it again.
    std::vector<SkinItem*> items;
    for (size_t i = 0; i < rows.size(); ++i) {
        engine::Transform* copy = spawner->Pop();
        SkinItem* item = copy ? copy->GetComponent<SkinItem>() : nullptr;
        if (!item) {
            engine::Log::Error("error. the item template of shop " + gameObject()->name() + " has no SkinItem.");
            // Leaves itemList empty: items enter it only in the second loop, so a template without
            // the component gives no half-filled shop.
            return;
        }
        // The spawner keeps the copy's world pose; a button takes the shop's own scale.
        copy->SetLocalScale(engine::Vector3::one);
        items.push_back(item);
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        engine::Runtime::Get().EnsureAwake(items[i]);
        items[i]->Initialize(*rows[i], shopType);
        itemList.emplace_back(items[i]);
    }
}

// Hidden rows stay in itemList, where FindItem and FindRow can still find them, but both counts
// leave them out: 5 rows with 1 hidden and 2 of the others owned read "2/4".
int32_t Shop::UnlockedAmount() const {
    int32_t count = 0;
    for (const auto& item : itemList)
        if (item && !item->MySkinInfo().isHide && item->IsUnlocked()) ++count;
    return count;
}

int32_t Shop::ItemAmount() const {
    int32_t count = 0;
    for (const auto& item : itemList)
        if (item && !item->MySkinInfo().isHide) ++count;
    return count;
}

void Shop::UpdateUnlockedAmount() {
    if (TextParts* text = collectedAmountText.get())
        text->UpdateText(std::to_string(UnlockedAmount()) + "/" + std::to_string(ItemAmount()));
}

SkinItem* Shop::FindItem(int32_t order) const {
    for (const auto& item : itemList)
        if (item && item->MySkinInfo().order == order) return item.get();
    return nullptr;
}

void Shop::OnSelect(int32_t selectOrder) {
    SkinItem* item = FindItem(selectOrder);
    if (!item) return;
    if (!item->IsUnlocked()) {
        if (ShopManager* manager = ShopManager::Instance()) manager->ShowDialog(item);
        return;
    }
    SkinItem* previous = currentSelectItem.get();
    // The old item loses its mark only when another one is chosen; selecting the same item again
    // keeps the mark and still runs UseItem.
    if (previous && previous != item) previous->OnChange();
    currentSelectItem.Reset(item);
    item->OnSelect();
    // Comes last, so an override can already read the new item from CurrentSelectItem.
    UseItem();
}

bool Shop::Purchase(SkinItem* item) {
    MoneyManager* money = MoneyManager::Instance();
    // The checks run from left to right, so nothing is spent for a null item. Only the money
    // changes here; the item stays locked until Purchased.
    return item && money && money->SpendMoney(item->MySkinInfo().price);
}

void Shop::Purchased(int32_t selectOrder) {
    // Unlocking has to come first: otherwise the count would miss the item, and OnSelect would
    // open the purchase dialog again for one still locked.
    if (SkinItem* item = FindItem(selectOrder)) item->Unlock();
    UpdateUnlockedAmount();
    OnSelect(selectOrder);
}

bool Shop::HasPurchasableItem() const {
    const MoneyManager* money = MoneyManager::Instance();
    if (!money) return false;
    for (const auto& ref : itemList) {
        const SkinItem* item = ref.get();
        if (!item) continue;
        const SkinInfo& row = item->MySkinInfo();
        if (!row.isHide && row.MyItemType() == SkinItemType::Coin && !item->IsUnlocked() && row.price > 0 &&
            money->IsEnoughMoney(row.price))
            return true;
    }
    return false;
}

const SkinInfo* Shop::FindRow(int32_t order) const {
    for (const auto& item : itemList)
        if (item && item->MySkinInfo().order == order) return &item->MySkinInfo();
    return nullptr;
}

engine::Color Shop::GetColor(int32_t order) const {
    const int32_t clamped = std::clamp(order, 0, static_cast<int32_t>(itemList.size()));
    const SkinInfo* row = FindRow(clamped);
    return row ? row->myColor : engine::Color::white;
}

engine::GameObject* Shop::GetSkinObj(int32_t order) const {
    const SkinInfo* row = FindRow(order);
    return row ? row->mySkin.get() : nullptr;
}

engine::Texture2D* Shop::GetTexture(int32_t order) const {
    const SkinInfo* row = FindRow(order);
    return row && row->thumbnail ? row->thumbnail->texture() : nullptr;
}

void Shop::Show() {
    if (ImageParts* back = background.get()) back->Activate();
    if (ShopTab* tab = shopTab.get()) tab->Show();
}

void Shop::Hide() {
    if (ImageParts* back = background.get()) back->Deactivate();
    if (ShopTab* tab = shopTab.get()) tab->Hide();
}

}  // namespace Tavrin::Skin
