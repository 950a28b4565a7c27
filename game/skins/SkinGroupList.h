#pragma once
// The garage's pages, one per skin group in the order Skin, Skin2, Pin, Pin2,
// paged sideways with page dots. The page shown decides the group a random
// unlock draws from; the unlock itself runs as a roulette on that page while
// a guard window blocks taps.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/ScrollSnap.h"
#include "framework/core/PersistentEvent.h"
#include "framework/pooling/Spawner.h"
#include "framework/ui/ImageParts.h"
#include "game/skins/CarItem.h"
#include "game/skins/GroupType.h"
#include "game/skins/SkinGroup.h"
#include "game/skins/SkinGroupType.h"
#include "game/skins/TabDot.h"
#include "game/skins/UnlockRandomButton.h"

class SkinGroupControl;

class SkinGroupList : public engine::Behaviour {
public:
    using SkinGroupType = ::SkinGroupType;

    static bool IsBallSkin(GroupType type) { return SkinGroups::IsBallSkin(type); }
    static int GroupType2Index(GroupType type) { return SkinGroups::GroupType2Index(type); }
    static GroupType Index2GroupType(int index) { return SkinGroups::Index2GroupType(index); }
    static SkinGroupType GetSkinGroupType(GroupType type) { return SkinGroups::GetSkinGroupType(type); }

    SkinGroupList() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    void OnDestroy() override;

    // Builds the pages from the skin managers' tables.
    void Prepare();
    // The first time only: the page of the current ball skin.
    void Show();
    void OnFinishSnap(int idx);
    void OnStartDrag() {}
    void OnSelect(CarItem* item);
    // Runs RandomUnlock on this list.
    void StartRandomUnlock();
    engine::Routine RandomUnlock();
    // The current page's DrawRandomUnlock.
    CarItem* DrawRandomUnlock();
    bool CanRandomUnlock() const;

    int32_t GetTotalUnlockedAmount() const;
    int32_t GetTotalItemAmount() const;
    int32_t GetTotalUnlockedBallAmount() const;
    int32_t GetTotalBallItemAmount() const;
    int32_t GetTotalUnlockedItemAmount(GroupType type) const;
    int32_t GetGroupItemAmount(GroupType type) const;
    SkinGroupType GetCurrentSkinGroupType() const { return GetSkinGroupType(currentGroupType); }
    void UnlockNewColorByAds();

    GroupType CurrentGroupType() const { return currentGroupType; }
    // The page of a group; null before Prepare.
    SkinGroup* GroupOf(GroupType type) const;
    const std::vector<engine::Ref<SkinGroup>>& Groups() const { return groupList; }
    bool IsUnlocking() const { return unlocking; }

    // Designer-set.
    engine::Ref<SkinGroupControl> skinGroupControl;
    engine::Ref<Tavrin::Spawner> spawner;
    engine::Ref<engine::ScrollSnap> scrollSnap;
    engine::Ref<TabDot> tabDot;
    engine::Ref<Tavrin::ImageParts> tapGuardWindow;
    engine::Ref<UnlockRandomButton> unlockRandomButton;
    Tavrin::PersistentEvent onFinishSnapAction;

private:
    void Unsubscribe();

    std::vector<engine::Ref<SkinGroup>> groupList;
    GroupType currentGroupType = GroupType::Skin;
    bool isShowFirst = true;
    bool unlocking = false;
    engine::Ref<engine::ScrollSnap> subscribedSnap;
    engine::Event<int>::Id finishSnapId = 0;
    engine::Event<>::Id startDragId = 0;
};
