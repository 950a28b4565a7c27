/*
 * Passes fill and sprite calls to the image; while there is none, changes do nothing and reads
 * give 0 or null.
 */
#include "framework/ui/ImageParts.h"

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
