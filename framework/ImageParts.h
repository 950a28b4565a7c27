#pragma once
// A UI part drawn by an image: show and hide the image, swap its sprite,
// recolour it at once or along its colour curve, and fill it.

#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "framework/UIParts.h"

namespace Tavrin {

class ImageParts : public UIParts {
public:
    void Fields(engine::FieldVisitor& v) override;
    // Takes the image on its object, then the base hook.
    void Awake() override;

    void Show() override;
    void Hide() override;
    void ChangeColor(const engine::Color& color) override;
    void ChangeColor(const engine::Color& target, float duration, Action onFinish = {});
    void ChangeColor(const engine::Color& start, const engine::Color& target, float duration, Action onFinish = {});

    virtual void UpdateFillAmount(float rate);
    virtual float FillAmount() const;

    void UpdateRaycastTarget(bool isTarget);
    void ChangeImage(engine::Sprite* sprite);
    engine::Sprite* MySprite() const;
    engine::Image* MyImage() const { return image.get(); }
    engine::Color MyColor() const;

    engine::AnimationCurve imageColorCurve;

protected:
    engine::Ref<engine::Image> image;
    engine::Color startColor, endColor;
    engine::RoutineHandle imageColorCor;
};

}  // namespace Tavrin
