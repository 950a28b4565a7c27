/*
 * Drives a gauge through a separate fillArea image, so the fill calls overridden here reach that
 * image and not the gauge's own. The timed change keeps its two ends in fields and sets each step
 * through the immediate UpdateFillAmount.
 */
#include "framework/ui/GaugeParts.h"

#include "engine/core/Mathf.h"
#include "framework/math/TimedChange.h"

namespace Tavrin {

void GaugeParts::Fields(engine::FieldVisitor& v) {
    ImageParts::Fields(v);
    v("fillArea", fillArea);
    v("progressText", progressText);
    v("minValue", minValue);
    v("maxValue", maxValue);
}

void GaugeParts::Show() {
    ImageParts::Show();
    if (fillArea) fillArea->Show();
    if (progressText) progressText->Show();
}

void GaugeParts::Hide() {
    ImageParts::Hide();
    if (fillArea) fillArea->Hide();
    if (progressText) progressText->Hide();
}

void GaugeParts::UpdateFillAmount(float rate) {
    if (fillArea) fillArea->UpdateFillAmount(rate);
}

float GaugeParts::FillAmount() const { return fillArea ? fillArea->FillAmount() : 0.0f; }

void GaugeParts::UpdateFillAmount(float target, float duration, Action onFinish) {
    startFillAmount = FillAmount();
    endFillAmount = engine::Mathf::Clamp01(target);
    if (startFillAmount == endFillAmount) return;
    // The old change reads the same two end fields, so left running it would drive the fill
    // alongside the new one.
    StopRoutine(fillCor);
    auto apply = [this](float rate) {
        // From a fill of 0.2 with a target of 1.5, the ends are 0.2 and 1, and a rate of 0.5 gives
        // 0.6.
        UpdateFillAmount(engine::Mathf::Lerp(startFillAmount, endFillAmount, rate));
    };
    fillCor = StartRoutine(TimedChange(duration <= 0.0f ? 0.01f : duration, nullptr, apply, std::move(onFinish)));
}

void GaugeParts::UpdateProgressText(const std::string& words) {
    if (progressText) progressText->UpdateText(words);
}

}  // namespace Tavrin
