/*
 * Lists the seven places a banner can take and tells the top row from the bottom row. Centered
 * belongs to neither, so both tests return false for it.
 */
#pragma once
// Where the banner goes on the screen.

#include <cstdint>

#include "engine/core/FieldVisitor.h"

namespace Lumetta::Ads {

enum class AdPosition : int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    BottomLeft = 4,
    BottomCenter = 5,
    BottomRight = 6,
};

inline bool IsTopPosition(AdPosition p) {
    return p == AdPosition::TopLeft || p == AdPosition::TopCenter || p == AdPosition::TopRight;
}
inline bool IsBottomPosition(AdPosition p) {
    return p == AdPosition::BottomLeft || p == AdPosition::BottomCenter || p == AdPosition::BottomRight;
}

}  // namespace Lumetta::Ads

// These numbers repeat the enumerators' values, so the two lists must change together.
ENGINE_ENUM_NAMES(Lumetta::Ads::AdPosition, {"TopLeft", 0}, {"TopCenter", 1}, {"TopRight", 2}, {"Centered", 3},
                  {"BottomLeft", 4}, {"BottomCenter", 5}, {"BottomRight", 6})
