#include "framework/ui/ImageParts.h"

#include "engine/core/TypeRegistry.h"

namespace Tavrin {

void ImageParts::UpdateFillAmount(float rate) {
    if (image) image->SetFillAmount(rate);
}

float ImageParts::FillAmount() const { return image ? image->fillAmount() : 0.0f; }

void ImageParts::ChangeImage(engine::Sprite* sprite) {
    if (image) image->SetSprite(sprite);
}

engine::Sprite* ImageParts::MySprite() const { return image ? image->sprite() : nullptr; }

}  // namespace Tavrin

ENGINE_REGISTER_TYPE(Tavrin::ImageParts)
