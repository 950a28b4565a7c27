#pragma once
// The continue screen's draining gauge: full when the offer starts, then the
// share of the offered time that is left.

#include "framework/ui/ImageParts.h"

namespace Tavrin {

class ReviveGauge : public ImageParts {
public:
    using ImageParts::UpdateFillAmount;

    void InitFillAmount();
    // nowValue / maxValue; empty for a maxValue of 0 or less.
    void UpdateFillAmount(float maxValue, float nowValue);
};

}  // namespace Tavrin
