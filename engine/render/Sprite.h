#pragma once
// A region of a texture with a pivot and nine-slice borders. A PNG under
// assets/resources loads as a sprite of the whole image; a JSON sprite asset
// names its texture and sets the region and borders:
//   { "type": "Sprite", "texture": "UI/button", "border": [24, 24, 24, 24] }
// (the texture by its resource path; a "resource:" prefix is allowed).

#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector4.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite : public Asset {
public:
    // Teaches Resources to read its files; the layer's type list calls it at boot.
    static void RegisterLoaders();
    Sprite() = default;
    // A sprite of the whole texture, pivot at the centre.
    static std::unique_ptr<Sprite> Create(Texture2D* texture, Rect rect = Rect(), Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f, Vector4 border = {});

    Texture2D* texture() const { return texture_.get(); }
    // Region in texture pixels; an empty rect means the whole texture.
    Rect rect() const;
    Vector2 pivot() const { return pivot_; }  // 0..1 in the region
    // Left, bottom, right, top in pixels.
    Vector4 border() const { return border_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // UV corners of the region.
    Rect uvRect() const;

    void Fields(FieldVisitor& v) override;
    void OnLoaded() override;

private:
    Ref<Texture2D> texture_;
    std::string texturePath_;
    std::unique_ptr<Texture2D> ownedTexture_;  // when loaded straight from a PNG outside the cache
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    Vector4 border_;
    float pixelsPerUnit_ = 100.0f;
    friend struct SpriteLoader;
};

}  // namespace engine
