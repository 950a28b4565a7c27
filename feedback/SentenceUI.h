#pragma once
// A caption that fades in and then grows a little to catch the eye (the
// chest room's "tap a chest" line). Its opacity is its canvas group's alpha,
// changed along the image part's colour curve.

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/ImageParts.h"

class SentenceUI : public Tavrin::ImageParts {
public:
    static constexpr float ShowFadeDuration = 0.2f;  // seconds
    static constexpr float GrowDuration = 0.3f;      // seconds
    static constexpr float GrowScale = 1.065f;

    void Fields(engine::FieldVisitor& v) override;

    // Takes the canvas group on its object (unless one is set) and hides.
    void Prepare();
    // Opacity 1, then a fade from 0 to 1 that, when done, grows the scale from 1 to 1.065.
    void Show() override;
    // Opacity 0 at once.
    void Hide() override;

    // Stops a running fade and fades from `start` to `target`; a duration of
    // 0 or less becomes 0.001 s.
    void ChangeAlpha(float start, float target, float duration, Action onFinish);
    // From the current opacity.
    void ChangeAlpha(float value, float duration);

    float Alpha() const;

    engine::Ref<engine::CanvasGroup> myCanvas;  // designer-set
    float startAlpha = 0.0f;
    float endAlpha = 0.0f;

private:
    void SetAlpha(float alpha);

    engine::RoutineHandle alphaCor;
};
