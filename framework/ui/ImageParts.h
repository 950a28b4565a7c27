#pragma once
// A UI part drawn by an image: show and hide the image, swap its sprite,
// recolour it at once or along its colour curve, and fill it.

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "framework/ui/GraphicParts.h"

namespace Tavrin {

class ImageParts : public GraphicParts<engine::Image> {
public:
    virtual void UpdateFillAmount(float rate);
    virtual float FillAmount() const;

    void ChangeImage(engine::Sprite* sprite);
    engine::Sprite* MySprite() const;
};

}  // namespace Tavrin
