/*
 * Shows and hides a caption together with a box model, which turns from 0 to 180 degrees about y
 * on each showing; either reference may be empty.
 */
#include "game/skins/BoxUI.h"

#include "engine/core/GameObject.h"

void BoxUI::Fields(engine::FieldVisitor& v) {
    UIParts::Fields(v);
    v("boxText", boxText);
    v("boxObj", boxObj);
}

void BoxUI::Show() {
    if (boxText) boxText->Show();
    if (Tavrin::MapObject* box = boxObj.get()) {
        box->Activate();
        box->UpdateLocalRotation(engine::Vector3::zero, {0.0f, 180.0f, 0.0f}, kTurnDuration);
    }
}

void BoxUI::Hide() {
    if (boxText) boxText->Hide();
    if (Tavrin::MapObject* box = boxObj.get()) {
        if (!box->IsActive()) box->Activate();
        box->Deactivate();
    }
}
