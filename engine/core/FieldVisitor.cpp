/*
 * Translates enum values to names and back by linear search, where the first matching entry wins
 * if a value or name repeats.
 */
#include "engine/core/FieldVisitor.h"

namespace engine {

std::string EnumValueName(std::span<const EnumEntry> entries, int64_t value) {
    for (const auto& e : entries)
        if (e.value == value) return e.name;
    return std::to_string(value);
}

std::optional<int64_t> EnumValueFromName(std::span<const EnumEntry> entries, std::string_view name) {
    for (const auto& e : entries)
        if (name == e.name) return e.value;
    return std::nullopt;
}

}  // namespace engine
