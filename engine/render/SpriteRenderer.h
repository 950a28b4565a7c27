#pragma once
// A sprite in the world: a quad of the sprite's size (pixels / pixels per
// unit) around its pivot, facing −z, tinted by color.

#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer();
    Sprite* sprite() const { return sprite_.get(); }
    void SetSprite(Sprite* s) { sprite_.Reset(s); }
    Color color = Color::white;
    bool flipX = false;
    bool flipY = false;

    bool ComputeWorldBounds(Bounds& out) override;
    void Submit(FrameData& frame, const RenderView& view) override;
    void Fields(FieldVisitor& v) override;

private:
    Ref<Sprite> sprite_;
    void Corners(Vector3 out[4]) const;
};

}  // namespace engine
