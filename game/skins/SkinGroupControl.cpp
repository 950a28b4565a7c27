/*
 * Holds the one selected button and turns it into the saved skin choice, passing the other
 * requests on to the group list. Choosing takes two steps: OnSelect only moves the highlight, and
 * OnDecide saves the highlighted skin with the ball or pin manager. Without a group list, requests
 * do nothing and queries return a neutral value such as 0, false or null.
 */
#include "game/skins/SkinGroupControl.h"

#include "framework/core/PersistentEvent.h"
#include "game/skins/PinSkinDataManager.h"
#include "game/skins/SkinData.h"
#include "game/skins/SkinDataManager.h"
#include "game/skins/SkinGroupList.h"

void SkinGroupControl::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("skinGroupList", skinGroupList);
}

void SkinGroupControl::Prepare() {
    if (skinGroupList) skinGroupList->Prepare();
}

void SkinGroupControl::Show() {
    if (skinGroupList) skinGroupList->Show();
}

// True only when the selection moved to another skin; null or the skin already selected changes
// nothing.
bool SkinGroupControl::UpdateCurrentSkin(CarItem* item) {
    if (!item) return false;
    CarItem* selected = currentSelectItem.get();
    // Ids repeat across the ball and pin groups: the same skin is the same
    // group and id.
    if (selected && selected->SkinId() == item->SkinId() && selected->MyGroupType() == item->MyGroupType())
        return false;
    // The old button is released before the new one is lit, so two are not highlighted together.
    if (selected) selected->OnCancel();
    currentSelectItem.Reset(item);
    item->OnSelect();
    return true;
}

void SkinGroupControl::OnSelect(CarItem* item) { UpdateCurrentSkin(item); }

void SkinGroupControl::OnDecide() {
    CarItem* item = currentSelectItem.get();
    if (!item) return;
    const GroupType group = item->MyGroupType();
    // The choice starts at colour 0. The manager compares group, skin and colour, so deciding on
    // skin 4 while skin 4 in colour 2 is saved counts as a change and puts the colour back to 0.
    const SkinData choice(group, item->SkinId(), 0);
    const bool changed = SkinGroups::IsBallSkin(group) ? SkinDataManager::Instance()->UpdateCurrentSkin(choice)
                                                       : PinSkinDataManager::Instance()->UpdateCurrentSkin(choice);
    // Called after the manager has stored the choice, so a handler that reads the current skin
    // gets the new one. Deciding on the saved choice again stays silent.
    if (changed && Handler()) Handler()(group);
}

void SkinGroupControl::StartRandomUnlock() {
    if (skinGroupList) skinGroupList->StartRandomUnlock();
}

CarItem* SkinGroupControl::DrawRandomUnlock() { return skinGroupList ? skinGroupList->DrawRandomUnlock() : nullptr; }

bool SkinGroupControl::IsUnlocking() const { return skinGroupList && skinGroupList->IsUnlocking(); }

bool SkinGroupControl::CanRandomUnlock() const { return skinGroupList && skinGroupList->CanRandomUnlock(); }

void SkinGroupControl::CancelCurrentItem() {
    // Only the highlight goes; currentSelectItem is kept, so OnDecide would still save this skin.
    if (CarItem* item = currentSelectItem.get()) item->OnCancel();
}

int32_t SkinGroupControl::GetTotalUnlockedAmount() const {
    return skinGroupList ? skinGroupList->GetTotalUnlockedAmount() : 0;
}
int32_t SkinGroupControl::GetTotalItemAmount() const { return skinGroupList ? skinGroupList->GetTotalItemAmount() : 0; }
int32_t SkinGroupControl::GetTotalUnlockedBallAmount() const {
    return skinGroupList ? skinGroupList->GetTotalUnlockedBallAmount() : 0;
}
int32_t SkinGroupControl::GetTotalBallItemAmount() const {
    return skinGroupList ? skinGroupList->GetTotalBallItemAmount() : 0;
}
int32_t SkinGroupControl::GetTotalUnlockedItemAmount(GroupType type) const {
    return skinGroupList ? skinGroupList->GetTotalUnlockedItemAmount(type) : 0;
}
int32_t SkinGroupControl::GetGroupItemAmount(GroupType type) const {
    return skinGroupList ? skinGroupList->GetGroupItemAmount(type) : 0;
}
SkinGroupType SkinGroupControl::GetCurrentSkinGroupType() const {
    // Coin is also the answer when there is no list, so a caller cannot tell that case from a real
    // Coin page.
    return skinGroupList ? skinGroupList->GetCurrentSkinGroupType() : SkinGroupType::Coin;
}
