#pragma once
// A map object drawn by a flat sprite in the world.

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/world/MapObject.h"

namespace Tavrin {

class SpriteMapObject : public MapObject {
public:
    // Takes its sprite renderer and hides it when hideOnAwake (the base hook
    // does not run).
    void Awake() override;
    void Show() override;
    void Hide() override;
    void UpdateState(bool isShow);
    void ChangeSprite(engine::Sprite* image);

    engine::SpriteRenderer* MySprite() const { return spriteRenderer.get(); }

private:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
};

}  // namespace Tavrin
