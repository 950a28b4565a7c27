/*
 * Turns the seconds left into a fill share: 3 of 5 gives 0.6.
 */
#include "framework/rooms/ReviveGauge.h"

namespace Tavrin {

void ReviveGauge::InitFillAmount() { UpdateFillAmount(1.0f); }

void ReviveGauge::UpdateFillAmount(float maxValue, float nowValue) {
    UpdateFillAmount(maxValue > 0.0f ? nowValue / maxValue : 0.0f);
}

}  // namespace Tavrin
