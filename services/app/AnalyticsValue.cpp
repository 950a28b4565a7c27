/*
 * Turns event parameter values into text by the type the variant holds, and parameter types into
 * short names.
 */
#include "services/app/AnalyticsValue.h"

#include "services/app/NumberText.h"

namespace Lumetta::Analytics {

std::string ToText(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            // Tested before the integral branch because bool is an integral type too; otherwise
            // true would go to FormatInt.
            if constexpr (std::is_same_v<T, bool>) return v ? "True" : "False";
            else if constexpr (std::is_integral_v<T>) return NumberText::FormatInt(v);
            else if constexpr (std::is_same_v<T, float>) return NumberText::FormatFloat(v);
            else if constexpr (std::is_same_v<T, double>) return NumberText::FormatDouble(v);
            else return v;
        },
        value);
}

const char* TypeName(ParameterType type) {
    switch (type) {
        case ParameterType::Int32: return "int";
        case ParameterType::Int64: return "long";
        case ParameterType::Float: return "float";
        case ParameterType::Double: return "double";
        case ParameterType::Bool: return "bool";
        case ParameterType::String: return "string";
    }
    // Reached only by a value outside the enumeration, such as a cast 6.
    return "unknown";
}

}  // namespace Lumetta::Analytics
