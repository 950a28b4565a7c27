#include "framework/rooms/ReviveGauge.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Tavrin::ReviveGauge)

namespace Tavrin {

void ReviveGauge::InitFillAmount() { UpdateFillAmount(1.0f); }

void ReviveGauge::UpdateFillAmount(float maxValue, float nowValue) {
    UpdateFillAmount(maxValue > 0.0f ? nowValue / maxValue : 0.0f);
}

}  // namespace Tavrin
