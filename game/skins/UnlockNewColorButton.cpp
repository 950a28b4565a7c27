/*
 * Starts the appeal animation on request and puts the button back at rest on Stop.
 */
#include "game/skins/UnlockNewColorButton.h"

#include "engine/core/GameObject.h"

void UnlockNewColorButton::Fields(engine::FieldVisitor& v) {
    ButtonParts::Fields(v);
    v("shine", shine);
}

void UnlockNewColorButton::ShowButton(int32_t /*price*/) {
    StopRoutine(appealCor);
    // Starts only on an active button; an earlier run is stopped either way.
    if (gameObject()->activeInHierarchy())
        appealCor = StartRoutine(Appeal::Play(engine::Ref<Tavrin::UIParts>(this), shine, kAppeal));
}

void UnlockNewColorButton::Stop() {
    StopRoutine(appealCor);
    Appeal::Reset(this, shine.get());
}
