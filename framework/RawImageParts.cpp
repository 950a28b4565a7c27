/*
 * Controls a raw texture image: visibility, colour, touch catching, texture and texture rectangle.
 * Awake takes the image from the part's own object, and the other methods do nothing or return a
 * default while there is none. Timed colour changes share two end colours and one routine handle,
 * so a new change replaces the one in progress.
 */
#include "framework/RawImageParts.h"

#include "engine/core/TypeRegistry.h"
#include "framework/TimedChange.h"

namespace Tavrin {

using engine::Color;
using engine::Rect;

void RawImageParts::Fields(engine::FieldVisitor& v) {
    UIParts::Fields(v);
    v("imageColorCurve", imageColorCurve);
}

void RawImageParts::Awake() {
    image.Reset(GetComponent<engine::RawImage>());
    UIParts::Awake();
}

void RawImageParts::Show() {
    if (image) image->SetEnabled(true);
}

void RawImageParts::Hide() {
    // A hide may come before Awake has taken the image; without this lookup it would be lost.
    if (!image) image.Reset(GetComponent<engine::RawImage>());
    if (image) image->SetEnabled(false);
}

void RawImageParts::ChangeColor(const Color& color) {
    if (image) image->SetColor(color);
}

void RawImageParts::ChangeColor(const Color& target, float duration, Action onFinish) {
    ChangeColor(MyColor(), target, duration, std::move(onFinish));
}

void RawImageParts::ChangeColor(const Color& start, const Color& target, float duration, Action onFinish) {
    startColor = start;
    endColor = target;
    // The old routine reads the same startColor and endColor, so left running it would write the
    // image alongside the new one.
    StopRoutine(imageColorCor);
    auto apply = [this](float value) {
        // Fading alpha from 1 to 0, a value of 0.25 gives alpha 0.75.
        if (image) image->SetColor(Color::Lerp(startColor, endColor, value));
    };
    imageColorCor = StartRoutine(TimedChange(ChangeDuration(duration), &imageColorCurve, apply, std::move(onFinish)));
}

void RawImageParts::UpdateRaycastTarget(bool isTarget) {
    if (image) image->SetRaycastTarget(isTarget);
}

engine::Texture* RawImageParts::MyTexture() const { return image ? image->texture() : nullptr; }

void RawImageParts::ChangeImage(engine::Texture* texture) {
    if (image) image->SetTexture(texture);
}

// Without an image this is the rectangle that covers a whole texture.
Rect RawImageParts::MyUVRect() const { return image ? image->uvRect : Rect{0, 0, 1, 1}; }

void RawImageParts::UpdateUVRect(const Rect& rect) {
    if (image) image->uvRect = rect;
}

void RawImageParts::UpdateWH(float w, float h) {
    const Rect r = MyUVRect();
    UpdateUVRect({r.x, r.y, w, h});
}

void RawImageParts::UpdateXY(float x, float y) {
    const Rect r = MyUVRect();
    UpdateUVRect({x, y, r.width, r.height});
}

Color RawImageParts::MyColor() const { return image ? image->color() : Color::white; }

}  // namespace Tavrin

ENGINE_REGISTER_TYPE(Tavrin::RawImageParts)
