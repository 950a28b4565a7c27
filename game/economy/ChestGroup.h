#pragma once
// The chest room's nine chests in their grid, and the shuffle show that
// hides the visit's prize in one of them, gathers all the chests in the
// middle and deals them back out. The show decides nothing: what a chest
// holds is drawn when it is tapped.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "feedback/SentenceUI.h"
#include "framework/pooling/Spawner.h"
#include "framework/ui/ImageParts.h"
#include "game/economy/ChestItem.h"

namespace Tavrin::ChestRoom {

class ChestGroup : public engine::Behaviour {
public:
    static constexpr int MaxItemCount = 9;
    static constexpr int kColumns = 3;
    // Where a chest model rests inside its slot.
    static inline const engine::Vector3 kOrgPos{0.0f, -16.0f, -137.0f};

    ChestGroup() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;

    void Prepare(ChestItem::TapAction onTapItem);
    void PlayShuffle(GroupType type, const SkinInfo* skinInfo);
    engine::Routine ShuffleAllChest(GroupType type, const SkinInfo* skinInfo);
    bool IsOpenedAll() const;
    bool IsShuffling() const { return engine::RoutineScheduler::IsRunning(shuffleCor); }

    const std::vector<engine::Ref<ChestItem>>& ItemList() const { return itemList; }

    // Designer-set.
    engine::Ref<Spawner> chestSpawner;
    engine::Ref<ImageParts> guardImage;
    engine::Ref<SentenceUI> sentenceUI;

private:
    void SetGuard(bool on);
    static void PlaceInGrid(engine::Transform* slot, int index);

    std::vector<engine::Ref<ChestItem>> itemList;
    engine::RoutineHandle shuffleCor;
};

}  // namespace Tavrin::ChestRoom
