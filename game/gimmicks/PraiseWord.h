#pragma once
// The words a praise volume can show; RANDOM picks one of the three short ones.

#include <cstdint>

#include "engine/core/FieldVisitor.h"

enum class PraiseWord : int32_t {
    RANDOM = 0,
    YEAH = 1,
    COOL = 2,
    WOOHOO = 3,
    YEAAAH = 4,
    COOOOL = 5,
    HOOOO = 6,
    STRIKE = 7,
};

ENGINE_ENUM_NAMES(PraiseWord, {"RANDOM", 0}, {"YEAH", 1}, {"COOL", 2}, {"WOOHOO", 3}, {"YEAAAH", 4},
                  {"COOOOL", 5}, {"HOOOO", 6}, {"STRIKE", 7})
