#pragma once
// A stage's colour type. Material names say "Crown" for Rich.

#include <cstdint>

#include "engine/core/FieldVisitor.h"

enum class ColorType : int32_t {
    Normal = 0,
    Rich = 1,
    Bonus = 2,
};

ENGINE_ENUM_NAMES(ColorType, {"Normal", 0}, {"Rich", 1}, {"Bonus", 2})
