/*
 * Writes numbers as text and reads them back strictly: the whole text must be a number or the
 * answer is null. The float and double writers share FormatGeneral, differing only in precision,
 * and their readers share ParseReal, with ParseFloat narrowing the result. ParseInt likewise
 * narrows what ParseInt64 read. ParseReal first copies the accepted characters into a plain form,
 * because from_chars knows no commas and no leading plus.
 */
#include "services/app/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace Lumetta {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Folds ASCII letters only, so the outcome does not depend on a locale.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::string FormatGeneral(double value, int digits) {
    // Handled before printf, whose own spellings for these values differ from the saved ones.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*G", digits, value);
    return buffer;
}

// Sign, digits with commas before the point, point, decimals, exponent.
std::optional<double> ParseReal(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    std::string_view body = text;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    // A sign before NaN is accepted and dropped.
    if (EqualsNoCase(body, "nan")) return std::numeric_limits<double>::quiet_NaN();
    if (EqualsNoCase(body, "infinity") || body == "\xE2\x88\x9E")
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();

    // For " -1,234.5e1 " this ends up as "-1234.5e1", which reads as -12345.
    std::string clean;
    clean.reserve(body.size() + 1);
    if (negative) clean += '-';
    size_t i = 0;
    bool digits = false;
    for (; i < body.size() && ((body[i] >= '0' && body[i] <= '9') || body[i] == ','); ++i) {
        if (body[i] == ',') {
            if (!digits) return std::nullopt;  // a separator needs digits before it
            // Group sizes are not checked: "1,2,,3" reads as 123. A comma after the point is not
            // consumed and fails the full-length test below.
            continue;
        }
        clean += body[i];
        digits = true;
    }
    if (i < body.size() && body[i] == '.') {
        clean += body[i++];
        for (; i < body.size() && body[i] >= '0' && body[i] <= '9'; ++i) {
            clean += body[i];
            digits = true;
        }
    }
    // Digits on one side of the point are enough, so "5." and ".5" go on while "." and an empty
    // text stop here.
    if (!digits) return std::nullopt;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        clean += 'e';
        ++i;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) clean += body[i++];
        bool exponentDigits = false;
        for (; i < body.size() && body[i] >= '0' && body[i] <= '9'; ++i) {
            clean += body[i];
            exponentDigits = true;
        }
        // "1e" and "1e+" are refused rather than read as 1.
        if (!exponentDigits) return std::nullopt;
    }
    // Anything left over, such as a unit or a second point, makes the whole text invalid.
    if (i != body.size()) return std::nullopt;

    double value = 0.0;
    const auto [end, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    if (end != clean.data() + clean.size()) return std::nullopt;
    // from_chars leaves the value untouched when it is out of range, so the result has to be
    // chosen here.
    if (ec == std::errc::result_out_of_range) {
        // Too large overflows to infinity, too small to zero.
        const bool tiny = clean.find("e-") != std::string::npos;
        if (tiny) return negative ? -0.0 : 0.0;
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    if (ec != std::errc()) return std::nullopt;
    return value;
}

}  // namespace

std::string NumberText::FormatInt(int64_t value) { return std::to_string(value); }

// Widening to double is exact, and seven digits hide the binary tail: 0.1f prints as "0.1" and not
// 0.100000001490116.
std::string NumberText::FormatFloat(float value) { return FormatGeneral(static_cast<double>(value), 7); }

std::string NumberText::FormatDouble(double value) { return FormatGeneral(value, 15); }

std::string NumberText::FormatGrouped(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Rounding comes before the sign is looked at, so -0.4 gives "0" without a minus.
    const double rounded = std::round(value);  // halves away from zero
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(rounded));
    const std::string digits = buffer;
    std::string out;
    if (rounded < 0) out += '-';
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits remains. For 1234.5 the digits are
        // "1235", and at index 1 three remain, giving "1,235".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::optional<int64_t> NumberText::ParseInt64(std::string_view text) {
    text = Trim(text);
    // from_chars takes a minus but not a plus, so the plus is removed by hand.
    const bool plus = !text.empty() && text.front() == '+';
    if (plus) text.remove_prefix(1);
    // Without the second test "+-5" would pass as -5 once the plus is gone.
    if (text.empty() || (plus && text.front() == '-')) return std::nullopt;
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Catches overflow, missing digits and trailing characters, so "12a" is null and not 12.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<int32_t> NumberText::ParseInt(std::string_view text) {
    const std::optional<int64_t> wide = ParseInt64(text);
    // Reading wide first lets the range be tested before the cast: 2147483648 is null instead of
    // wrapping.
    if (!wide || *wide < std::numeric_limits<int32_t>::min() || *wide > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(*wide);
}

std::optional<double> NumberText::ParseDouble(std::string_view text) { return ParseReal(text); }

std::optional<float> NumberText::ParseFloat(std::string_view text) {
    const std::optional<double> wide = ParseReal(text);
    if (!wide) return std::nullopt;
    // A finite double beyond the float range, such as 1e39, becomes infinity here because casting
    // it would be undefined. NaN fails the comparison and passes through the cast.
    if (std::fabs(*wide) > static_cast<double>(std::numeric_limits<float>::max()))
        return *wide > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return static_cast<float>(*wide);
}

}  // namespace Lumetta
