/*
 * Finds the sprite renderer in Awake and routes Show and Hide through UpdateState, which toggles
 * just that renderer and leaves the game object itself active; without a renderer the calls do
 * nothing.
 */
#include "framework/world/SpriteMapObject.h"

namespace Tavrin {

void SpriteMapObject::Awake() {
    spriteRenderer.Reset(GetComponent<engine::SpriteRenderer>());
    if (hideOnAwake) Hide();
}

void SpriteMapObject::Show() { UpdateState(true); }
void SpriteMapObject::Hide() { UpdateState(false); }

void SpriteMapObject::UpdateState(bool isShow) {
    if (spriteRenderer) spriteRenderer->SetEnabled(isShow);
}

void SpriteMapObject::ChangeSprite(engine::Sprite* image) {
    if (spriteRenderer) spriteRenderer->SetSprite(image);
}

}  // namespace Tavrin
