/*
 * Slides the button in each time it is enabled, then lets the attention routine take over.
 * UpdateState picks between Activate and Deactivate from the save data, and a null save counts as
 * nothing to offer.
 */
#include "game/skins/NewColorButton.h"

#include "services/ads/AdManager.h"

void NewColorButton::Fields(engine::FieldVisitor& v) {
    ButtonParts::Fields(v);
    v("shine", shine);
}

void NewColorButton::Awake() {
    ButtonParts::Awake();
    // Read before OnEnable starts the slide; later the position could be one from the middle of
    // it.
    basePos = MyAnchoredPos();
}

void NewColorButton::OnEnable() {
    ButtonParts::OnEnable();
    MovePosition({kSlideFromX, basePos.y}, basePos, kSlideDuration);
    StopRoutine(appealCor);
    // The attention's first wait starts when the slide ends.
    AppealStyle style = kAppeal;
    style.firstWait += kSlideDuration;
    appealCor = StartRoutine(Appeal::Play(engine::Ref<Tavrin::UIParts>(this), shine, style));
}

bool NewColorButton::CanActivate() { return Lumetta::Ads::AdManager::Instance()->IsRewardBasedVideoLoaded(); }

void NewColorButton::UpdateState(const SkinSaveData* saveData) {
    if (saveData && saveData->HasLockedColor()) Activate();
    else Deactivate();
}
