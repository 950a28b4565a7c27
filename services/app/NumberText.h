#pragma once
// Numbers as saved text. The desktop's number culture is the invariant one:
// a point before the decimals, a comma between thousands, so saved numbers
// read back the same whatever the user's locale says.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Lumetta {

class NumberText {
public:
    // "-12".
    static std::string FormatInt(int64_t value);
    // General format with at most 7 significant digits: "1.5", "0.1", "1E+10",
    // "1E-05", "NaN", "Infinity".
    static std::string FormatFloat(float value);
    // The same with at most 15 significant digits.
    static std::string FormatDouble(double value);
    // Thousands separators and no decimals, halves away from zero: "1,235".
    static std::string FormatGrouped(double value);

    // Optional white space around, an optional sign, digits; null when the
    // text is anything else or out of the 32-bit range.
    static std::optional<int32_t> ParseInt(std::string_view text);
    static std::optional<int64_t> ParseInt64(std::string_view text);
    // Float style with thousands separators: white space around, a sign,
    // digits with commas before the point, a point, decimals, an exponent;
    // also "NaN" and "Infinity" (any case, with a sign).
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<double> ParseDouble(std::string_view text);
};

}  // namespace Lumetta
