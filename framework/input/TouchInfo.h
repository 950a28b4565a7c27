#pragma once
// What the first finger does this frame. 0 to 4 equal the platform's touch
// phases, so a device phase passes through unchanged.

#include <cstdint>

#include "engine/core/FieldVisitor.h"

enum class TouchInfo : int32_t {
    None = 99,
    Began = 0,
    Moved = 1,
    Stationary = 2,
    Ended = 3,
    Canceled = 4,
};

ENGINE_ENUM_NAMES(TouchInfo, {"None", 99}, {"Began", 0}, {"Moved", 1}, {"Stationary", 2}, {"Ended", 3},
                  {"Canceled", 4})
