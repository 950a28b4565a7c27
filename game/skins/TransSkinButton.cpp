/*
 * Decides whether the shortcut is offered by asking two other buttons, and runs the appeal
 * animation while it is enabled.
 */
#include "game/skins/TransSkinButton.h"

#include "engine/core/GameObject.h"

void TransSkinButton::Fields(engine::FieldVisitor& v) {
    ButtonParts::Fields(v);
    v("shine", shine);
    v("unlockRundomButton", unlockRundomButton);
    v("skinButton", skinButton);
}

bool TransSkinButton::CanActivate() {
    // The level-clear screen is a template of its own: without designer-set
    // buttons it asks the scene's.
    if (!unlockRundomButton) unlockRundomButton.Reset(engine::FindObjectOfType<UnlockRandomButton>(true));
    if (!skinButton) skinButton.Reset(engine::FindObjectOfType<Tavrin::Skin::SkinButton>(true));
    // Without a skin button this test is skipped, whereas a missing unlock button below means the
    // shortcut is not offered.
    if (skinButton && skinButton->BallUnlockRate() >= 1.0f) return false;
    return unlockRundomButton && unlockRundomButton->CanUseOnView();
}

void TransSkinButton::OnEnable() {
    ButtonParts::OnEnable();
    // Ends the earlier run first, so two routines never animate the same button.
    StopRoutine(appealCor);
    appealCor = StartRoutine(Appeal::Play(engine::Ref<Tavrin::UIParts>(this), shine, kAppeal));
}

void TransSkinButton::PlayAnimation() {
    ChangeScale(engine::Vector3::one, engine::Vector3(0.75f, 0.75f, 0.75f), 0.125f, [this] { OnClick(); });
}
