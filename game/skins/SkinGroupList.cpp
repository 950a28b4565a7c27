/*
 * Builds the garage's pages and keeps the page in view, its dot and the unlock button in step.
 * Prepare must run before Show: it fills groupList from the ball and pin managers' tables,
 * subscribes to the scroll view and resets the current group, which Show then moves to the current
 * skin's page. From then on OnFinishSnap updates currentGroupType, which the random unlock methods
 * read to pick their page. Button taps and the roulette's callback both end in
 * SkinGroupControl::UpdateCurrentSkin, where the selection is kept.
 */
#include "game/skins/SkinGroupList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/skins/PinSkinDataManager.h"
#include "game/skins/SkinDataManager.h"
#include "game/skins/SkinGroupControl.h"

void SkinGroupList::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("skinGroupControl", skinGroupControl);
    v("spawner", spawner);
    v("scrollSnap", scrollSnap);
    v("tabDot", tabDot);
    v("tapGuardWindow", tapGuardWindow);
    v("unlockRandomButton", unlockRandomButton);
    v("onFinishSnapAction", onFinishSnapAction);
}

void SkinGroupList::OnDestroy() { Unsubscribe(); }

// Removes the handlers from the view they were added to, remembered in subscribedSnap, even if
// scrollSnap has been set to another one since. Resetting the reference makes a second call do
// nothing.
void SkinGroupList::Unsubscribe() {
    if (engine::ScrollSnap* snap = subscribedSnap.get()) {
        snap->onFinishSnap.Remove(finishSnapId);
        snap->onStartDrag.Remove(startDragId);
    }
    subscribedSnap.Reset();
}

void SkinGroupList::Prepare() {
    groupList.clear();
    SkinDataManager* balls = SkinDataManager::Instance();
    PinSkinDataManager* pins = PinSkinDataManager::Instance();
    // The ball manager's list then holds all four tables, which its colour
    // records look up by page index; appended once per scene.
    auto& tables = balls->skinTableList;
    for (const auto& pinTable : pins->skinTableList) {
        bool present = false;
        for (const auto& t : tables) present = present || t.get() == pinTable.get();
        if (!present) tables.push_back(pinTable);
    }
    // The callbacks below capture this reference and test it on each call, so one that outlives
    // the list does nothing.
    engine::Ref<SkinGroupList> self(this);
    // Pages are added in table order and GroupOf finds them by position, so the tables must come
    // as Skin, Skin2, Pin, Pin2.
    for (const auto& table : tables) {
        if (!table) continue;
        engine::Transform* t = spawner ? spawner->Pop() : nullptr;
        SkinGroup* page = t ? t->gameObject()->GetComponent<SkinGroup>() : nullptr;
        if (!page) {
            engine::Log::Error("SkinGroupList " + gameObject()->name() + ": its spawner hands out no SkinGroup");
            break;
        }
        page->Prepare(table.get(), GetSkinGroupType(table->groupType), [self](CarItem* item) {
            if (SkinGroupList* list = self.get()) list->OnSelect(item);
        });
        groupList.emplace_back(page);
    }
    const int pages = static_cast<int>(groupList.size());
    if (engine::ScrollSnap* snap = scrollSnap.get()) {
        // Pages may be built from a creation hook that runs before the view's.
        engine::Runtime::Get().EnsureAwake(snap);
        // Drops the handlers of an earlier Prepare; otherwise one snap would call OnFinishSnap
        // twice.
        Unsubscribe();
        snap->SetPages(pages, 1);
        subscribedSnap.Reset(snap);
        finishSnapId = snap->onFinishSnap.Add([self](int idx) {
            if (SkinGroupList* list = self.get()) list->OnFinishSnap(idx);
        });
        startDragId = snap->onStartDrag.Add([self] {
            if (SkinGroupList* list = self.get()) list->OnStartDrag();
        });
    }
    currentGroupType = GroupType::Skin;
    if (tabDot) {
        tabDot->Prepare(pages);
        tabDot->UpdateState(0);
    }
}

void SkinGroupList::Show() {
    if (!isShowFirst) return;
    isShowFirst = false;
    // Without a current skin the first page is shown; a current skin of Skin2 gives index 1.
    GroupType group = GroupType::Skin;
    if (const auto& current = SkinDataManager::Instance()->CurrentSkinData()) group = current->groupType;
    const int index = GroupType2Index(group);
    if (scrollSnap) scrollSnap->GoToPage(index, true);
    if (tabDot) tabDot->UpdateState(index);
    currentGroupType = group;
    if (UnlockRandomButton* button = unlockRandomButton.get()) {
        if (!button->gameObject()->activeSelf()) button->Activate();
        button->UpdatePrice(currentGroupType);
    }
}

void SkinGroupList::OnFinishSnap(int idx) {
    // The group changes before the action is invoked, so its listeners already read the new page.
    // Index 2, for example, becomes Pin.
    currentGroupType = Index2GroupType(idx);
    if (tabDot) tabDot->UpdateState(idx);
    if (unlockRandomButton) unlockRandomButton->UpdatePrice(currentGroupType);
    onFinishSnapAction.Invoke();
}

void SkinGroupList::OnSelect(CarItem* item) {
    if (skinGroupControl) skinGroupControl->UpdateCurrentSkin(item);
}

// Also null when too few pages were built: with two pages, Pin at index 2 is out of range.
SkinGroup* SkinGroupList::GroupOf(GroupType type) const {
    const int index = GroupType2Index(type);
    if (index < 0 || index >= static_cast<int>(groupList.size())) return nullptr;
    return groupList[static_cast<size_t>(index)].get();
}

void SkinGroupList::StartRandomUnlock() { StartRoutine(RandomUnlock()); }

CarItem* SkinGroupList::DrawRandomUnlock() {
    SkinGroup* page = GroupOf(currentGroupType);
    return page ? page->DrawRandomUnlock() : nullptr;
}

engine::Routine SkinGroupList::RandomUnlock() {
    // Locals at the top (see GetCoinEffect::Fly).
    engine::Ref<SkinGroupControl> control = skinGroupControl;
    // The page is chosen before the wait, so the roulette stays on it even if currentGroupType
    // changes meanwhile.
    engine::Ref<SkinGroup> page(GroupOf(currentGroupType));
    unlocking = true;
    if (tapGuardWindow) tapGuardWindow->Activate();
    if (control) control->CancelCurrentItem();
    // Started on the page and awaited by handle: the wait holds nothing
    // that needs destroying.
    if (page) {
        const engine::RoutineHandle roulette = page->StartRoutine(page->RandomUnlock([control](CarItem* item) {
            if (SkinGroupControl* c = control.get()) c->UpdateCurrentSkin(item);
        }));
        co_await roulette;
    }
    // Reached once the roulette has ended. The price is refreshed before the flag clears, so
    // IsUnlocking stays true until the button is up to date.
    if (tapGuardWindow) tapGuardWindow->Deactivate();
    if (UnlockRandomButton* button = unlockRandomButton.get()) button->UpdatePrice(currentGroupType);
    unlocking = false;
}

bool SkinGroupList::CanRandomUnlock() const {
    SkinGroup* page = GroupOf(currentGroupType);
    return page && page->CanRandomUnlock();
}

int32_t SkinGroupList::GetTotalUnlockedAmount() const {
    int32_t n = 0;
    for (const auto& g : groupList) n += g ? g->GetTotalUnlockedAmount() : 0;
    return n;
}

int32_t SkinGroupList::GetTotalItemAmount() const {
    int32_t n = 0;
    for (const auto& g : groupList) n += g ? g->GetTotalItemAmount() : 0;
    return n;
}

// Ball pages are recognised by how their skins are won: Skin and Skin2 map to Coin, Pin to
// ChestKey and Pin2 to Box. With 3 unlocked on Skin and 2 on Skin2 the result is 5, whatever the
// pin pages hold.
int32_t SkinGroupList::GetTotalUnlockedBallAmount() const {
    int32_t n = 0;
    for (const auto& g : groupList)
        if (g && g->MySkinGroupType() == SkinGroupType::Coin) n += g->GetTotalUnlockedAmount();
    return n;
}

int32_t SkinGroupList::GetTotalBallItemAmount() const {
    int32_t n = 0;
    for (const auto& g : groupList)
        if (g && g->MySkinGroupType() == SkinGroupType::Coin) n += g->GetTotalItemAmount();
    return n;
}

int32_t SkinGroupList::GetTotalUnlockedItemAmount(GroupType type) const {
    int32_t n = 0;
    for (const auto& g : groupList)
        if (g && g->MyGroupType() == type) n += g->GetTotalUnlockedAmount();
    return n;
}

int32_t SkinGroupList::GetGroupItemAmount(GroupType type) const {
    int32_t n = 0;
    for (const auto& g : groupList)
        if (g && g->MyGroupType() == type) n += g->GetTotalItemAmount();
    return n;
}

// Selects, as a tap would, the button whose id matches the ball manager's current colour record;
// without a record nothing happens.
void SkinGroupList::UnlockNewColorByAds() {
    const auto& record = SkinDataManager::Instance()->CurrentSkinSaveData();
    if (!record) return;
    for (const auto& g : groupList)
        if (g)
            if (CarItem* item = g->GetCarItem(record->skinId)) OnSelect(item);
}
