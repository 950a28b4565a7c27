/*
 * Fills a grid with pooled chest slots and plays the shuffle over them. Prepare builds itemList,
 * and PlayShuffle then starts a routine that shows a prize in a random slot, gathers the models on
 * the middle slot, deals them back and starts the idle hops. A guard image takes the taps while
 * this runs. Prepare must come first, as a shuffle over an empty list ends at once.
 */
#include "game/economy/ChestGroup.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Rect.h"
#include "engine/ui/RectTransform.h"

namespace Tavrin::ChestRoom {

using engine::Vector3;

void ChestGroup::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("chestSpawner", chestSpawner);
    v("guardImage", guardImage);
    v("sentenceUI", sentenceUI);
}

void ChestGroup::SetGuard(bool on) {
    ImageParts* guard = guardImage.get();
    if (!guard) return;
    if (on) {
        // Show alone may not be enough if the object is inactive, so it is activated first.
        // Turning the guard off leaves the object active but lets taps through.
        guard->gameObject()->SetActive(true);
        guard->Show();
    } else {
        guard->Hide();
    }
    guard->UpdateRaycastTarget(on);
}

void ChestGroup::Prepare(ChestItem::TapAction onTapItem) {
    // The shuffle reads itemList between its waits, so it must stop before the list is cleared.
    // Stopped midway it leaves the guard on, hence the explicit reset that follows.
    StopRoutine(shuffleCor);
    SetGuard(false);
    // Slots of an earlier preparation go back to the pool.
    for (const auto& item : itemList)
        if (item) item->gameObject()->SetActive(false);
    itemList.clear();
    if (chestSpawner) {
        for (int i = 0; i < MaxItemCount; ++i) {
            engine::Transform* t = chestSpawner->Pop();
            ChestItem* item = t ? t->gameObject()->GetComponent<ChestItem>() : nullptr;
            // A failed pop or a slot without a ChestItem ends the filling, so itemList can be
            // shorter than MaxItemCount.
            if (!item) break;
            PlaceInGrid(t, i);
            item->Prepare(onTapItem);
            if (item->chestModelOya) item->chestModelOya->MoveLocalPosition(kOrgPos);
            itemList.emplace_back(item);
        }
    }
    if (sentenceUI) sentenceUI->Prepare();
}

void ChestGroup::PlaceInGrid(engine::Transform* slot, int index) {
    auto* rect = dynamic_cast<engine::RectTransform*>(slot);
    auto* area = rect ? dynamic_cast<engine::RectTransform*>(rect->parent()) : nullptr;
    if (!area) return;
    // Three rows of three across the spawner's rectangle, first row on top.
    const engine::Rect r = area->rect();
    // In a 300 by 300 area, index 5 gives column 2 and row 1, hence position (100, 0); index 0
    // lands at (-100, 100).
    const int col = index % kColumns, row = index / kColumns;
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetAnchoredPosition({(static_cast<float>(col) - 1.0f) * r.width / kColumns,
                               (1.0f - static_cast<float>(row)) * r.height / kColumns});
}

void ChestGroup::PlayShuffle(GroupType type, const SkinInfo* skinInfo) {
    StopRoutine(shuffleCor);
    shuffleCor = StartRoutine(ShuffleAllChest(type, skinInfo));
}

bool ChestGroup::IsOpenedAll() const {
    // An empty list counts as all opened, while a slot that has been destroyed counts as not
    // opened.
    return std::all_of(itemList.begin(), itemList.end(), [](const engine::Ref<ChestItem>& item) {
        return item && item->IsOpened();
    });
}

engine::Routine ChestGroup::ShuffleAllChest(GroupType type, const SkinInfo* skinInfo) {
    if (itemList.empty()) co_return;
    SetGuard(true);
    const int shown = engine::Random::Range(0, static_cast<int>(itemList.size()));
    engine::Ref<ChestItem> holder = itemList[static_cast<size_t>(shown)];
    if (holder) holder->StartRoutine(holder->ShowTempPrize(type, skinInfo, 0.1f));
    co_await engine::Seconds{1.5f};
    if (holder) holder->StartRoutine(holder->CloseTempPrize());
    co_await engine::Seconds{0.5f};

    // Every model gathers on the middle slot.
    const size_t middle = std::min<size_t>(4, itemList.size() - 1);
    const Vector3 centre = itemList[middle] ? itemList[middle]->MyLocalPos() : Vector3::zero;
    for (size_t i = 0; i < itemList.size(); ++i) {
        ChestItem* item = itemList[i].get();
        if (item && item->chestModelOya) {
            // Models move relative to their own slot, so the target is a difference: with the
            // middle at (0, 0), a slot at (-100, 100) gets (100, -100).
            const Vector3 offset = centre - item->MyLocalPos();
            item->chestModelOya->MovePosition({kOrgPos.x, kOrgPos.y}, {offset.x, offset.y + kOrgPos.y}, 0.5f);
        }
        // Starts are staggered by 0.05 s; the longer last wait lets the final 0.5 s move finish
        // before dealing begins.
        co_await engine::Seconds{i + 1 < itemList.size() ? 0.05f : 1.0f};
    }

    // Dealt back in a fresh random order, each settling with a hop.
    std::vector<std::pair<float, engine::Ref<ChestItem>>> order;
    // Each slot draws its key once, before sorting, because a comparison that drew random numbers
    // itself would give the sort an inconsistent order.
    for (const auto& item : itemList) order.emplace_back(engine::Random::value(), item);
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < order.size(); ++i) {
        engine::Ref<ChestItem> item = order[i].second;
        if (ChestItem* it = item.get(); it && it->chestModelOya) {
            // The callback holds a Ref, so a slot destroyed during the move is skipped on arrival.
            it->chestModelOya->MovePosition({kOrgPos.x, kOrgPos.y}, 0.4f, [item] {
                if (ChestItem* arrived = item.get()) arrived->SetUp();
            });
        }
        co_await engine::Seconds{i + 1 < order.size() ? 0.08f : 0.6f};
    }
    SetGuard(false);
    co_await engine::Seconds{0.2f};
    for (const auto& item : itemList)
        if (item) item->StartWaitAnimation();
    if (sentenceUI) sentenceUI->Show();
}

}  // namespace Tavrin::ChestRoom
