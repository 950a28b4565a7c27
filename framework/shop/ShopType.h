#pragma once
// The item shop's shops; the number is the first part of every item's saved key.

#include <cstdint>

#include "engine/core/FieldVisitor.h"

namespace Tavrin::Skin {

enum class ShopType : int32_t { Skin = 0, Skin2 = 1 };

}  // namespace Tavrin::Skin

ENGINE_ENUM_NAMES(Tavrin::Skin::ShopType, {"Skin", 0}, {"Skin2", 1})
