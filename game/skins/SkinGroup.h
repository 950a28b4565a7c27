#pragma once
// One page of the garage: a skin button for every skin of one table, in
// table order, and the roulette of the random unlock over its locked skins.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/pooling/Spawner.h"
#include "game/skins/CarItem.h"
#include "game/skins/GroupType.h"
#include "game/skins/SkinGroupType.h"
#include "game/skins/SkinTable.h"

class SkinGroup : public engine::Behaviour {
public:
    using ItemAction = std::function<void(CarItem*)>;

    // Highlights before the roulette stops: 18 to 20.
    static constexpr int kMinFlashes = 18;
    static constexpr int kMaxFlashes = 20;

    SkinGroup() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;

    void Prepare(const SkinTable* table, SkinGroupType type, ItemAction onSelect);
    // Draws the skin a paid unlock wins among the locked ones and saves it as
    // owned at once, its button still locked; null when none is locked or
    // the save was refused. The next roulette stops on it.
    CarItem* DrawRandomUnlock();
    // The roulette; ends at once without a locked skin. It stops on the skin
    // drawn (drawing one itself when none was), shows it owned and hands it
    // to onSuccess.
    engine::Routine RandomUnlock(ItemAction onSuccess);

    bool CanRandomUnlock() const;
    int32_t GetTotalUnlockedAmount() const;
    int32_t GetTotalItemAmount() const { return static_cast<int32_t>(carItemList.size()); }
    CarItem* GetCarItem(int32_t skinId) const;

    // Frames the highlight stays on flash n of `flashes`: it slows down.
    static int FramesToWait(int n, int flashes);

    SkinGroupType MySkinGroupType() const { return skinGroupType; }
    GroupType MyGroupType() const { return groupType; }
    const std::vector<engine::Ref<CarItem>>& CarItems() const { return carItemList; }

    // Designer-set.
    engine::Ref<Tavrin::Spawner> spawner;

private:
    static void Shuffle(std::vector<engine::Ref<CarItem>>& items);
    // Moves `winner` to `index`, where the roulette's last flash looks.
    static void PlaceWinner(std::vector<engine::Ref<CarItem>>& items, const CarItem* winner, size_t index);

    SkinGroupType skinGroupType = SkinGroupType::Coin;
    GroupType groupType = GroupType::Skin;
    std::vector<engine::Ref<CarItem>> carItemList;
    engine::Ref<CarItem> drawnItem;
};
