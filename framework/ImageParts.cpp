/*
 * Wraps an image component so that callers can change its colour, fill, sprite and visibility
 * without checking that it exists: with no image, setters do nothing and getters give fixed
 * defaults. Timed colour changes share one routine handle, so a new one replaces the old.
 */
#include "framework/ImageParts.h"

#include "engine/core/TypeRegistry.h"
#include "framework/TimedChange.h"

namespace Tavrin {

using engine::Color;

void ImageParts::Fields(engine::FieldVisitor& v) {
    UIParts::Fields(v);
    v("imageColorCurve", imageColorCurve);
}

void ImageParts::Awake() {
    image.Reset(GetComponent<engine::Image>());
    UIParts::Awake();
}

void ImageParts::Show() {
    if (image) image->SetEnabled(true);
}

void ImageParts::Hide() {
    // Looks for the image itself, so that hiding also works before Awake has run.
    if (!image) image.Reset(GetComponent<engine::Image>());
    if (image) image->SetEnabled(false);
}

void ImageParts::ChangeColor(const Color& color) {
    if (image) image->SetColor(color);
}

void ImageParts::ChangeColor(const Color& target, float duration, Action onFinish) {
    ChangeColor(MyColor(), target, duration, std::move(onFinish));
}

void ImageParts::ChangeColor(const Color& start, const Color& target, float duration, Action onFinish) {
    startColor = start;
    endColor = target;
    StopRoutine(imageColorCor);
    auto apply = [this](float value) {
        // The ends are read from the members at each step, which is why the previous routine has
        // to be stopped when they change. For a channel going from 1 to 0, a curve value of 0.25
        // gives 0.75.
        if (image) image->SetColor(Color::Lerp(startColor, endColor, value));
    };
    // The curve is passed by address, so this component has to outlive the routine.
    imageColorCor = StartRoutine(TimedChange(ChangeDuration(duration), &imageColorCurve, apply, std::move(onFinish)));
}

void ImageParts::UpdateFillAmount(float rate) {
    if (image) image->SetFillAmount(rate);
}

float ImageParts::FillAmount() const { return image ? image->fillAmount() : 0.0f; }

void ImageParts::UpdateRaycastTarget(bool isTarget) {
    if (image) image->SetRaycastTarget(isTarget);
}

void ImageParts::ChangeImage(engine::Sprite* sprite) {
    if (image) image->SetSprite(sprite);
}

engine::Sprite* ImageParts::MySprite() const { return image ? image->sprite() : nullptr; }

// Without an image, a timed change from the present colour starts at white, though nothing is
// painted.
Color ImageParts::MyColor() const { return image ? image->color() : Color::white; }

}  // namespace Tavrin

ENGINE_REGISTER_TYPE(Tavrin::ImageParts)
