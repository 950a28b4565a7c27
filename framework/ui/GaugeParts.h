#pragma once
// A gauge: an image part whose fill area shows a value between minValue and
// maxValue, with an optional progress text.

#include <string>

#include "framework/ui/ImageParts.h"
#include "framework/ui/TextParts.h"

namespace Tavrin {

class GaugeParts : public ImageParts {
public:
    void Fields(engine::FieldVisitor& v) override;

    void Show() override;
    void Hide() override;
    void UpdateFillAmount(float rate) override;
    float FillAmount() const override;
    // From the current fill to target (clamped to 0..1) with the plain rate;
    // nothing when they are equal. A duration of 0 or less becomes 0.01 s.
    void UpdateFillAmount(float target, float duration, Action onFinish = {});

    void UpdateProgressText(const std::string& words);
    void ResetFillAmount() { UpdateFillAmount(minValue); }
    void UpdateFullFillAmount() { UpdateFillAmount(maxValue); }

    engine::Ref<ImageParts> fillArea;
    engine::Ref<TextParts> progressText;
    float minValue = 0.0f;
    float maxValue = 1.0f;

private:
    float startFillAmount = 0.0f;
    float endFillAmount = 0.0f;
    engine::RoutineHandle fillCor;
};

}  // namespace Tavrin
