#pragma once
// The groups the scene structure sorts managers into.

#include <cstdint>

#include "engine/core/FieldVisitor.h"

namespace Tavrin {

enum class GameStructureType : int32_t {
    Manager = 0,
    Observer = 1,
    LevelDesign = 2,
    Common = 3,
};

}  // namespace Tavrin

ENGINE_ENUM_NAMES(Tavrin::GameStructureType, {"Manager", 0}, {"Observer", 1}, {"LevelDesign", 2}, {"Common", 3})
