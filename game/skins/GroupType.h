#pragma once
// The four skin groups: two pages of ball skins and two of pin skins.

#include <cstdint>

#include "engine/core/FieldVisitor.h"

enum class GroupType : int32_t {
    Skin = 0,
    Pin = 1,
    Skin2 = 2,
    Pin2 = 3,
};

ENGINE_ENUM_NAMES(GroupType, {"Skin", 0}, {"Pin", 1}, {"Skin2", 2}, {"Pin2", 3})
