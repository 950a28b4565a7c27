/*
 * Restarts the image's pop-in and the attention routine on each enable; Stop ends the routine and
 * restores the resting look.
 */
#include "game/skins/AppealButton.h"

#include "engine/core/Vector3.h"

void AppealButton::Fields(engine::FieldVisitor& v) {
    ButtonParts::Fields(v);
    v("shine", shine);
}

void AppealButton::OnEnable() {
    ButtonParts::OnEnable();
    if (buttonImage) buttonImage->ChangeScale(engine::Vector3(0.0f, 0.0f, 1.0f), engine::Vector3::one, kPopDuration);
    // Stopped first so that enabling again leaves just one routine.
    StopRoutine(appealCor);
    appealCor = StartRoutine(Appeal::Play(engine::Ref<Tavrin::UIParts>(this), shine, kAppeal));
}

void AppealButton::Stop() {
    StopRoutine(appealCor);
    Appeal::Reset(this, shine.get());
}
