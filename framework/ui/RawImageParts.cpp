/*
 * Reads and changes a raw image's texture and UV rectangle. Without an image, reads give null or
 * the full 0..1 rectangle and changes do nothing.
 */
#include "framework/ui/RawImageParts.h"

#include "engine/core/Rect.h"

namespace Tavrin {

using engine::Rect;

engine::Texture* RawImageParts::MyTexture() const { return image ? image->texture() : nullptr; }

void RawImageParts::ChangeImage(engine::Texture* texture) {
    if (image) image->SetTexture(texture);
}

Rect RawImageParts::MyUVRect() const { return image ? image->uvRect : Rect{0, 0, 1, 1}; }

void RawImageParts::UpdateUVRect(const Rect& rect) {
    if (image) image->uvRect = rect;
}

void RawImageParts::UpdateWH(float w, float h) {
    const Rect r = MyUVRect();
    // From {0.5, 0, 1, 1}, a w and h of 2 give {0.5, 0, 2, 2}.
    UpdateUVRect({r.x, r.y, w, h});
}

void RawImageParts::UpdateXY(float x, float y) {
    const Rect r = MyUVRect();
    UpdateUVRect({x, y, r.width, r.height});
}

}  // namespace Tavrin
