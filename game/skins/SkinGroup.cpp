/*
 * Fills a page with buttons from a spawner and runs its random unlock in two steps.
 * DrawRandomUnlock picks and saves a winner, then RandomUnlock flashes over the locked buttons and
 * reveals it, with drawnItem carrying the winner between them. In that gap the winner is saved as
 * owned while its button still looks locked. Draws therefore test IsUnlockSaved, while the
 * roulette and the owned count test IsUnlocked.
 */
#include "game/skins/SkinGroup.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "feedback/TavrinVibration.h"

void SkinGroup::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("spawner", spawner);
}

void SkinGroup::Prepare(const SkinTable* table, SkinGroupType type, ItemAction onSelect) {
    skinGroupType = type;
    if (table) groupType = table->groupType;
    carItemList.clear();
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) {
        const engine::Vector2 anchored = rect->anchoredPosition();
        rect->SetAnchoredPosition3D({anchored.x, anchored.y, 0.0f});
    }
    transform()->SetLocalScale(engine::Vector3::one);
    transform()->SetLocalRotation(engine::Quaternion::identity);
    if (!table || !spawner) return;
    for (const SkinInfo& info : table->skinList) {
        engine::Transform* t = spawner->Pop();
        CarItem* item = t ? t->gameObject()->GetComponent<CarItem>() : nullptr;
        if (!item) {
            engine::Log::Error("SkinGroup " + gameObject()->name() + ": its spawner hands out no CarItem");
            // Buttons made before the failure stay in the list, so the page can be shorter than
            // its table.
            return;
        }
        // The pointer is to the table's own entry, not a copy, so it holds only while the table's
        // list is left unchanged.
        item->Prepare(&info, groupType, onSelect);
        carItemList.emplace_back(item);
    }
}

// Tests the saved flag, so once the last locked skin is drawn this is false, even before the
// roulette reveals it.
bool SkinGroup::CanRandomUnlock() const {
    for (const auto& item : carItemList)
        if (item && !item->IsUnlockSaved()) return true;
    return false;
}

int32_t SkinGroup::GetTotalUnlockedAmount() const {
    int32_t n = 0;
    for (const auto& item : carItemList) n += item && item->IsUnlocked();
    return n;
}

CarItem* SkinGroup::GetCarItem(int32_t skinId) const {
    for (const auto& item : carItemList)
        if (item && item->SkinId() == skinId) return item.get();
    return nullptr;
}

int SkinGroup::FramesToWait(int n, int flashes) {
    // With 20 flashes, n 0 to 7 wait 4 frames, 8 to 11 wait 5, 12 to 15 wait 6 and 16 to 19 wait
    // 9, 112 frames in all.
    const double progress = flashes > 0 ? static_cast<double>(n) / flashes : 1.0;
    if (progress < 0.4) return 4;
    if (progress < 0.6) return 5;
    if (progress < 0.8) return 6;
    return 9;
}

void SkinGroup::Shuffle(std::vector<engine::Ref<CarItem>>& items) {
    // Ordered by fresh random keys, one per item.
    std::vector<std::pair<std::string, engine::Ref<CarItem>>> keyed;
    keyed.reserve(items.size());
    for (const auto& item : items) keyed.emplace_back(engine::Random::NewGuid(), item);
    // The keys are fixed before sorting; drawing them inside the comparison would leave it without
    // a consistent order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < items.size(); ++i) items[i] = keyed[i].second;
}

void SkinGroup::PlaceWinner(std::vector<engine::Ref<CarItem>>& items, const CarItem* winner, size_t index) {
    if (!winner || index >= items.size()) return;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].get() == winner) {
            // Swapping, not overwriting, keeps each button in the list exactly once.
            std::swap(items[i], items[index]);
            return;
        }
}

CarItem* SkinGroup::DrawRandomUnlock() {
    std::vector<CarItem*> locked;
    for (const auto& item : carItemList)
        if (item && !item->IsUnlockSaved()) locked.push_back(item.get());
    if (locked.empty()) return nullptr;
    CarItem* won = locked[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(locked.size())))];
    // A refused save leaves drawnItem as it was, so the roulette cannot reveal a skin that was not
    // stored.
    if (!won->UnlockBehindView()) return nullptr;
    drawnItem.Reset(won);
    return won;
}

engine::Routine SkinGroup::RandomUnlock(ItemAction onSuccess) {
    // Every local at the top, and no early return (see GetCoinEffect::Fly).
    // The win is saved before the first flash: the roulette only shows it.
    engine::Ref<CarItem> winner(drawnItem && !drawnItem->IsUnlocked() ? drawnItem.get() : DrawRandomUnlock());
    // Chosen by IsUnlocked, so the winner, already saved but still shown locked, is among them.
    std::vector<engine::Ref<CarItem>> candidates;
    for (const auto& item : carItemList)
        if (item && !item->IsUnlocked()) candidates.push_back(item);
    // Without a winner count and flashes are both 0, which skips the modulo and the loop and
    // leaves nothing to reveal.
    const int count = winner ? static_cast<int>(candidates.size()) : 0;
    const int flashes = count > 0 ? engine::Random::Range(kMinFlashes, kMaxFlashes + 1) : 0;
    engine::Ref<CarItem> lit;
    if (count > 0) {
        co_await engine::NextFrame{};
        Shuffle(candidates);
        // The winner sits one place past the last flash. With 18 flashes over 5 buttons the last
        // is at 17 % 5 = 2 and the winner at 18 % 5 = 3, lit by the reveal after the loop.
        PlaceWinner(candidates, winner.get(), static_cast<size_t>(flashes % count));
    }
    for (int n = 0; n < flashes; ++n) {
        if (lit) lit->OnCancel();
        lit = candidates[static_cast<size_t>(n % count)];
        if (lit) lit->OnSelect();
        // Each full pass gets a new order. The shuffle moves the winner too, so it must be put
        // back in its place.
        if (n % count == 0 && n > 0) {
            Shuffle(candidates);
            PlaceWinner(candidates, winner.get(), static_cast<size_t>(flashes % count));
        }
        for (int f = FramesToWait(n, flashes); f > 0; --f) co_await engine::NextFrame{};
    }
    if (lit) lit->OnCancel();
    lit = winner;
    // Cleared only if it is still this winner; a different skin drawn during the roulette is kept
    // for the next run.
    if (drawnItem.get() == winner.get()) drawnItem.Reset();
    if (lit) {
        lit->ShowUnlocked();  // selects it too
        if (onSuccess) onSuccess(lit.get());
        if (TavrinVibration* vibration = TavrinVibration::Instance()) vibration->MediumVibrate();
    }
}
