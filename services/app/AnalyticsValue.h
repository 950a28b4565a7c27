#pragma once
// One parameter value of an analytics event, with the type it was declared
// with, so each back end can translate it in its own way.

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

namespace Lumetta::Analytics {

enum class ParameterType { Int32 = 0, Int64 = 1, Float = 2, Double = 3, Bool = 4, String = 5 };

using AnalyticsValue = std::variant<int32_t, int64_t, float, double, bool, std::string>;

template <class T>
constexpr ParameterType ParameterTypeOf() {
    if constexpr (std::is_same_v<T, bool>) return ParameterType::Bool;
    else if constexpr (std::is_same_v<T, int32_t>) return ParameterType::Int32;
    else if constexpr (std::is_same_v<T, int64_t>) return ParameterType::Int64;
    else if constexpr (std::is_same_v<T, float>) return ParameterType::Float;
    else if constexpr (std::is_same_v<T, double>) return ParameterType::Double;
    else if constexpr (std::is_same_v<T, std::string>) return ParameterType::String;
    else static_assert(sizeof(T) == 0, "an event parameter is an integer, a real, a bool or a text");
}

// The invariant text of a value: integers in decimal, reals in the general
// form, bools "True" and "False", texts as they are.
std::string ToText(const AnalyticsValue& value);
// "int", "long", "float", "double", "bool", "string".
const char* TypeName(ParameterType type);

}  // namespace Lumetta::Analytics
