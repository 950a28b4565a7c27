#pragma once
// A UI part drawn by a raw texture image, with its texture rectangle.

#include "engine/core/Rect.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "framework/ui/GraphicParts.h"

namespace Tavrin {

class RawImageParts : public GraphicParts<engine::RawImage> {
public:
    engine::Texture* MyTexture() const;
    void ChangeImage(engine::Texture* texture);
    engine::Rect MyUVRect() const;
    void UpdateUVRect(const engine::Rect& rect);
    // Keeps the rectangle's corner.
    void UpdateWH(float w, float h);
    // Keeps the rectangle's size.
    void UpdateXY(float x, float y);
};

}  // namespace Tavrin
