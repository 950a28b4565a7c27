#pragma once
// A yes/no answer that may not be given yet. Stored as its number.

#include <cstdint>

#include "engine/core/FieldVisitor.h"

namespace Lumetta {

enum class Ternary : int32_t { False = -1, Undefined = 0, True = 1 };

}  // namespace Lumetta

ENGINE_ENUM_NAMES(Lumetta::Ternary, {"False", -1}, {"Undefined", 0}, {"True", 1})
