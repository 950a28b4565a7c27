/*
 * Puts an icon back to its uncleared look, active, with the normal sprite if one is set and the
 * inner mark hidden, until ShowInner reveals the mark.
 */
#include "game/stages/StageIcon.h"

#include "engine/core/GameObject.h"

void StageIcon::Fields(engine::FieldVisitor& v) {
    ImageParts::Fields(v);
    v("normalSprite", normalSprite);
    v("clearSprite", clearSprite);
    v("innerIcon", innerIcon);
}

void StageIcon::Init() {
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    if (engine::Sprite* sprite = normalSprite.get()) ChangeImage(sprite);
    if (Tavrin::ImageParts* inner = innerIcon.get()) inner->Hide();
}

void StageIcon::ShowInner() {
    if (Tavrin::ImageParts* inner = innerIcon.get()) inner->Show();
}
