#pragma once
// How an item of the item shop is won: bought with coins or given by an achievement.

#include <cstdint>

#include "engine/core/FieldVisitor.h"

namespace Tavrin::Skin {

enum class SkinItemType : int32_t { Coin = 0, Achievement = 1 };

}  // namespace Tavrin::Skin

ENGINE_ENUM_NAMES(Tavrin::Skin::SkinItemType, {"Coin", 0}, {"Achievement", 1})
