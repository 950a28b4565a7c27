/*
 * Declares a part that keeps its image in a reference and reads colour, texture and rectangle back
 * from it instead of caching them. The timed colour overloads end in one routine, shaped by the
 * public curve and stopped through the protected handle.
 */
#pragma once
// A UI part drawn by a raw texture image, with its texture rectangle.

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "framework/UIParts.h"

namespace Tavrin {

class RawImageParts : public UIParts {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    void Show() override;
    void Hide() override;
    void ChangeColor(const engine::Color& color) override;
    // Starts from the colour the image has at the call.
    void ChangeColor(const engine::Color& target, float duration, Action onFinish = {});
    void ChangeColor(const engine::Color& start, const engine::Color& target, float duration, Action onFinish = {});

    void UpdateRaycastTarget(bool isTarget);
    engine::Texture* MyTexture() const;
    void ChangeImage(engine::Texture* texture);
    engine::Rect MyUVRect() const;
    void UpdateUVRect(const engine::Rect& rect);
    // Keeps the rectangle's corner.
    void UpdateWH(float w, float h);
    // Keeps the rectangle's size.
    void UpdateXY(float x, float y);
    engine::RawImage* MyImage() const { return image.get(); }
    engine::Color MyColor() const;

    engine::AnimationCurve imageColorCurve;

protected:
    engine::Ref<engine::RawImage> image;
    // The routine reads both on each step, so they must stay unchanged while it runs.
    engine::Color startColor, endColor;
    engine::RoutineHandle imageColorCor;
};

}  // namespace Tavrin
