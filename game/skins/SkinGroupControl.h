#pragma once
// The garage's selection: the skin button picked last, and the decision that
// makes its skin the current one of its kind (with colour 0).

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/skins/CarItem.h"
#include "game/skins/GroupType.h"
#include "game/skins/SkinGroupType.h"

class SkinGroupList;

class SkinGroupControl : public engine::Behaviour {
public:
    // Called with the group after a decision changed the current skin, so
    // the stage in play can dress its ball or pins anew. The game sets it.
    using SkinChangedHandler = std::function<void(GroupType)>;
    static void SetSkinChangedHandler(SkinChangedHandler handler) { Handler() = std::move(handler); }
    static const SkinChangedHandler& GetSkinChangedHandler() { return Handler(); }

    SkinGroupControl() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;

    void Prepare();
    void Show();

    // False when item's skin (group and id) is the one selected; otherwise
    // it becomes the selection (the previous one is cancelled).
    bool UpdateCurrentSkin(CarItem* item);
    void OnSelect(CarItem* item);
    // The selected skin becomes the current one of its manager.
    void OnDecide();
    void StartRandomUnlock();
    bool CanRandomUnlock() const;
    // The skin a paid unlock wins, saved as owned (see SkinGroup::DrawRandomUnlock).
    CarItem* DrawRandomUnlock();
    bool IsUnlocking() const;
    void CancelCurrentItem();

    int32_t GetTotalUnlockedAmount() const;
    int32_t GetTotalItemAmount() const;
    int32_t GetTotalUnlockedBallAmount() const;
    int32_t GetTotalBallItemAmount() const;
    int32_t GetTotalUnlockedItemAmount(GroupType type) const;
    int32_t GetGroupItemAmount(GroupType type) const;
    SkinGroupType GetCurrentSkinGroupType() const;

    CarItem* CurrentSelectItem() const { return currentSelectItem.get(); }

    // Designer-set.
    engine::Ref<SkinGroupList> skinGroupList;

private:
    static SkinChangedHandler& Handler() {
        static SkinChangedHandler handler;
        return handler;
    }

    engine::Ref<CarItem> currentSelectItem;
};
