/*
 * Turns the garage panel's counts into a label and three cached figures. Refresh alone recomputes
 * them and runs each time the button is enabled, so the getters answer as of the last Refresh.
 * Without a garage panel the earlier label and figures stay.
 */
#include "game/skins/SkinButton.h"

#include <algorithm>
#include <string>

#include "engine/core/Runtime.h"
#include "framework/core/GameProgress.h"
#include "framework/panels/PanelSwitcher.h"

namespace Tavrin::Skin {

void SkinButton::Fields(engine::FieldVisitor& v) {
    ButtonParts::Fields(v);
    v("rateText", rateText);
    v("notificationMark", notificationMark);
    v("garagePanel", garagePanel);
    v("shine", shine);
    v("unlockRandomButton", unlockRandomButton);
}

bool SkinButton::CanActivate() { return GameProgress::CurrentLevel() > 0; }

void SkinButton::OnEnable() {
    ButtonParts::OnEnable();
    Refresh();
    // Ends the routine of an earlier enable, so two never animate the shine together.
    StopRoutine(appealCor);
    appealCor = StartRoutine(Appeal::Play(engine::Ref<UIParts>(this), shine, kAppeal));
}

void SkinButton::OnClick() {
    if (PanelSwitcher* switcher = PanelSwitcher::Instance()) switcher->SwitchEvent(PanelType::Shop);
}

void SkinButton::Refresh() {
    GaragePanel* garage = garagePanel.get();
    if (!garage) return;
    const int32_t owned = garage->GetTotalUnlockedAmount();
    const int32_t total = garage->GetTotalItemAmount();
    if (rateText) {
        engine::Runtime::Get().EnsureAwake(rateText.get());
        rateText->UpdateText(std::to_string(owned) + " / " + std::to_string(total));
    }
    // All or nothing: 9 of 10 owned still gives 0. The total > 0 test keeps an empty garage from
    // counting as complete.
    unlockRate = total > 0 && owned >= total ? 1.0f : 0.0f;
    const int32_t balls = garage->GetTotalUnlockedBallAmount();
    const int32_t ballTotal = garage->GetTotalBallItemAmount();
    // 3 of 12 gives 0.25, but 1 of 12 gives 0. The ballTotal test also prevents a division by
    // zero.
    ballUnlockRate = balls < 2 || ballTotal <= 0
                         ? 0.0f
                         : std::clamp(static_cast<float>(balls) / static_cast<float>(ballTotal), 0.0f, 1.0f);
    isAllUnlockedToPin2 =
        garage->GetTotalUnlockedItemAmount(GroupType::Pin2) >= garage->GetGroupItemAmount(GroupType::Pin2);
}

}  // namespace Tavrin::Skin
