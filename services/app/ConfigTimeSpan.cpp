/*
 * Converts between a unit with an amount, whole milliseconds and designer text. Parse cuts the
 * text into a number and a word, looks the word up in one table and returns a span or a reason.
 * ToTimeSpan is the single route to a length of time: ToTotalSeconds and the header's comparisons
 * go through it, so they share its rounding and its limits. For example "1.5h" gives 1.5 and
 * Hours, which becomes 5400000 ms.
 */
#include "services/app/ConfigTimeSpan.h"

#include <cmath>
#include <limits>

#include "services/app/NumberText.h"

namespace Lumetta {
namespace {

using Unit = ConfigTimeSpan::TimeUnit;

struct UnitWord {
    const char* word;
    Unit unit;
};

// Parse lowers the case and drops the points before it searches here, so a new word must be lower
// case and hold no point. "m" means minutes and "ms" milliseconds.
constexpr UnitWord kUnitWords[] = {
    {"w", Unit::Weeks},           {"week", Unit::Weeks},           {"weeks", Unit::Weeks},
    {"d", Unit::Days},            {"day", Unit::Days},             {"days", Unit::Days},
    {"h", Unit::Hours},           {"hour", Unit::Hours},           {"hours", Unit::Hours},
    {"m", Unit::Minutes},         {"min", Unit::Minutes},          {"mins", Unit::Minutes},
    {"minute", Unit::Minutes},    {"minutes", Unit::Minutes},      {"s", Unit::Seconds},
    {"sec", Unit::Seconds},       {"secs", Unit::Seconds},         {"second", Unit::Seconds},
    {"seconds", Unit::Seconds},   {"ms", Unit::Milliseconds},      {"msec", Unit::Milliseconds},
    {"msecs", Unit::Milliseconds}, {"msecond", Unit::Milliseconds}, {"mseconds", Unit::Milliseconds},
    {"millisec", Unit::Milliseconds}, {"millisecs", Unit::Milliseconds}, {"millisecond", Unit::Milliseconds},
    {"milliseconds", Unit::Milliseconds},
};

// A fixed ASCII list, so the result does not depend on the locale and a negative char is no
// problem.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The result is a view into the caller's text, and blank text gives an empty view.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

double MillisecondsPer(Unit unit) {
    switch (unit) {
        case Unit::Weeks: return 7.0 * 86400000.0;
        case Unit::Days: return 86400000.0;
        case Unit::Hours: return 3600000.0;
        case Unit::Minutes: return 60000.0;
        case Unit::Seconds: return 1000.0;
        case Unit::Milliseconds: return 1.0;
    }
    // Reached only by a number outside the enum, which then counts as a zero span.
    return 0.0;
}

}  // namespace

std::chrono::milliseconds ConfigTimeSpan::ToTimeSpan() const {
    // Weeks count as days × 7, as the unit table says.
    const float amount = unit == Unit::Weeks ? value * static_cast<float>(DaysInWeek) : value;
    // Two weeks become 14 days, so 14 × 86400000 = 1209600000 ms. The amount is multiplied as a
    // float and widened to double only afterwards.
    const Unit base = unit == Unit::Weeks ? Unit::Days : unit;
    const double ms = static_cast<double>(amount) * MillisecondsPer(base);
    // This test comes first because comparisons with NaN are false, so the limits below would let
    // it through to an integer cast that is undefined.
    if (std::isnan(ms)) return std::chrono::milliseconds(0);
    constexpr double kLimit = 9.2e18;  // just inside int64
    // Casting a double beyond int64 is undefined too, so large spans and infinities are held at
    // the limit before the cast.
    if (ms >= kLimit) return std::chrono::milliseconds(static_cast<int64_t>(kLimit));
    if (ms <= -kLimit) return std::chrono::milliseconds(static_cast<int64_t>(-kLimit));
    return std::chrono::milliseconds(static_cast<int64_t>(std::round(ms)));
}

float ConfigTimeSpan::ToTotalSeconds() const {
    // The seconds come from the rounded milliseconds: 1.5 ms counts as 2 ms and gives 0.002.
    return static_cast<float>(static_cast<double>(ToTimeSpan().count()) / 1000.0);
}

std::string ConfigTimeSpan::ToString() const {
    // Meant for reading, not for storing: decimals are lost, and Parse cannot take
    // "1,500Milliseconds" back because its number stops at the comma.
    return NumberText::FormatGrouped(static_cast<double>(value)) + engine::EnumName(unit);
}

// The number is the longest leading run of '-', '.' and digits; the unit is
// the rest without its points, trimmed, in any case. A number of 0 is the
// zero span whatever follows.
std::optional<ConfigTimeSpan> ConfigTimeSpan::Parse(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<ConfigTimeSpan> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    const std::string_view trimmed = Trim(text);
    size_t n = 0;
    while (n < trimmed.size() && (trimmed[n] == '-' || trimmed[n] == '.' || (trimmed[n] >= '0' && trimmed[n] <= '9')))
        ++n;
    // Empty and blank texts end here as well.
    if (n == 0) return fail("'" + std::string(text) + "' does not start with a number");
    const std::string_view number = trimmed.substr(0, n);
    const std::optional<float> amount = NumberText::ParseFloat(number);
    if (!amount) return fail("'" + std::string(number) + "' is not a number");
    // The written unit is dropped here: "0 days" comes back as 0 in Seconds, which compares equal.
    if (*amount == 0.0f) return Zero();

    std::string word;
    // Points go before the trim, so "90 sec." leaves " sec" and then "sec".
    for (char c : trimmed.substr(n))
        if (c != '.') word += c;
    word = std::string(Trim(word));
    for (char& c : word)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // The whole word must match. A bare "90" leaves an empty word, which matches nothing and fails
    // rather than being taken as seconds.
    for (const UnitWord& u : kUnitWords)
        if (word == u.word) return ConfigTimeSpan(u.unit, *amount);
    return fail("'" + std::string(text) + "' has no known unit (w, d, h, m, s, ms and their long forms)");
}

bool ConfigTimeSpan::TryParse(std::string_view text, ConfigTimeSpan& span) {
    if (std::optional<ConfigTimeSpan> parsed = Parse(text)) {
        span = *parsed;
        return true;
    }
    span = Zero();
    return false;
}

}  // namespace Lumetta
