#pragma once
// The part of ImageParts and RawImageParts that does not care what kind of
// graphic it drives: finding it, showing and hiding it, and recolouring it
// at once or along the colour curve.

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "framework/math/TimedChange.h"
#include "framework/ui/UIParts.h"

namespace Tavrin {

template <class G>
class GraphicParts : public UIParts {
public:
    void Fields(engine::FieldVisitor& v) override {
        UIParts::Fields(v);
        v("imageColorCurve", imageColorCurve);
    }
    // Takes the graphic on its object, then the base hook.
    void Awake() override {
        image.Reset(GetComponent<G>());
        UIParts::Awake();
    }

    void Show() override {
        if (image) image->SetEnabled(true);
    }
    void Hide() override {
        if (!image) image.Reset(GetComponent<G>());
        if (image) image->SetEnabled(false);
    }

    void ChangeColor(const engine::Color& color) override {
        if (image) image->SetColor(color);
    }
    void ChangeColor(const engine::Color& target, float duration, Action onFinish = {}) {
        ChangeColor(MyColor(), target, duration, std::move(onFinish));
    }
    void ChangeColor(const engine::Color& start, const engine::Color& target, float duration, Action onFinish = {}) {
        startColor = start;
        endColor = target;
        StopRoutine(imageColorCor);
        auto apply = [this](float value) {
            if (image) image->SetColor(engine::Color::Lerp(startColor, endColor, value));
        };
        imageColorCor =
            StartRoutine(TimedChange(ChangeDuration(duration), &imageColorCurve, apply, std::move(onFinish)));
    }

    void UpdateRaycastTarget(bool isTarget) {
        if (image) image->SetRaycastTarget(isTarget);
    }
    G* MyImage() const { return image.get(); }
    engine::Color MyColor() const { return image ? image->color() : engine::Color::white; }

    engine::AnimationCurve imageColorCurve;

protected:
    engine::Ref<G> image;
    engine::Color startColor, endColor;
    engine::RoutineHandle imageColorCor;
};

}  // namespace Tavrin
