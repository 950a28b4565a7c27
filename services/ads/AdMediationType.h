#pragma once
// The ad network in use, numbered as the ad manager's settings store it.

#include <cstdint>

#include "engine/core/FieldVisitor.h"

namespace Lumetta::Ads {

enum class AdMediationType : int32_t {
    Dummy = -1,
    MopubWaterfall = 0,
    ApplovinMax = 10,
    IronsouceWaterfall = 20,
    AdmobOpenbidding = 30,
};

}  // namespace Lumetta::Ads

ENGINE_ENUM_NAMES(Lumetta::Ads::AdMediationType, {"Dummy", -1}, {"MopubWaterfall", 0}, {"ApplovinMax", 10},
                  {"IronsouceWaterfall", 20}, {"AdmobOpenbidding", 30})
