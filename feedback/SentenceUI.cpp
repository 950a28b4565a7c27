/*
 * Shows and hides a caption by driving its canvas group's alpha. Prepare finds the group when none
 * is set; with no group, alpha writes do nothing and reads give 0. Show chains a fade into a scale
 * change, and both forms of ChangeAlpha share one routine handle and one pair of end values.
 */
#include "feedback/SentenceUI.h"

#include <utility>

#include "engine/core/Mathf.h"
#include "engine/core/Vector3.h"
#include "framework/math/TimedChange.h"

void SentenceUI::Fields(engine::FieldVisitor& v) {
    ImageParts::Fields(v);
    v("myCanvas", myCanvas);
}

void SentenceUI::Prepare() {
    if (!myCanvas) myCanvas.Reset(GetComponent<engine::CanvasGroup>());
    Hide();
}

void SentenceUI::Show() {
    SetAlpha(1.0f);
    ChangeAlpha(0.0f, 1.0f, ShowFadeDuration, [this] {
        ChangeScale(engine::Vector3(1.0f, 1.0f, 1.0f), engine::Vector3(GrowScale, GrowScale, GrowScale), GrowDuration);
    });
}

void SentenceUI::Hide() { SetAlpha(0.0f); }

void SentenceUI::ChangeAlpha(float start, float target, float duration, Action onFinish) {
    StopRoutine(alphaCor);
    // The fade's step reads these members each time it runs, so the old fade is stopped first;
    // otherwise it would carry on towards the new ends. From 0.2 to 1, a curve value of 0.5 gives
    // 0.6.
    startAlpha = start;
    endAlpha = target;
    auto apply = [this](float value) { SetAlpha(engine::Mathf::Lerp(startAlpha, endAlpha, value)); };
    alphaCor = StartRoutine(
        Tavrin::TimedChange(Tavrin::ChangeDuration(duration), &imageColorCurve, apply, std::move(onFinish)));
}

void SentenceUI::ChangeAlpha(float value, float duration) { ChangeAlpha(Alpha(), value, duration, {}); }

float SentenceUI::Alpha() const { return myCanvas ? myCanvas->alpha() : 0.0f; }

void SentenceUI::SetAlpha(float alpha) {
    if (myCanvas) myCanvas->SetAlpha(alpha);
}
