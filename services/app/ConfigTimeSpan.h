#pragma once
// A time span as the services' settings give delays, intervals, lifetimes and
// time-outs: a unit and an amount in it, with a text form for designers
// ("2 days", "90 s", "1.5h"). Comparison and equality go by the span itself,
// so 60 seconds equal one minute.

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/FieldVisitor.h"

namespace Lumetta {

struct ConfigTimeSpan {
    enum class TimeUnit : int32_t { Weeks = 0, Days = 1, Hours = 2, Minutes = 3, Seconds = 4, Milliseconds = 5 };

    static constexpr int DaysInYear = 365;
    static constexpr int DaysInWeek = 7;

    TimeUnit unit = TimeUnit::Seconds;
    float value = 0.0f;

    constexpr ConfigTimeSpan() = default;
    constexpr ConfigTimeSpan(TimeUnit unit_, float value_) : unit(unit_), value(value_) {}

    static constexpr ConfigTimeSpan Zero() { return {TimeUnit::Seconds, 0.0f}; }
    static constexpr ConfigTimeSpan OneYear() { return {TimeUnit::Days, static_cast<float>(DaysInYear)}; }

    static constexpr ConfigTimeSpan CreateFromTotalWeeks(float v) { return {TimeUnit::Weeks, v}; }
    static constexpr ConfigTimeSpan CreateFromTotalDays(float v) { return {TimeUnit::Days, v}; }
    static constexpr ConfigTimeSpan CreateFromTotalHours(float v) { return {TimeUnit::Hours, v}; }
    static constexpr ConfigTimeSpan CreateFromTotalMinutes(float v) { return {TimeUnit::Minutes, v}; }
    static constexpr ConfigTimeSpan CreateFromTotalSeconds(float v) { return {TimeUnit::Seconds, v}; }
    static constexpr ConfigTimeSpan CreateFromTotalMilliseconds(float v) { return {TimeUnit::Milliseconds, v}; }

    // Rounded to the nearest millisecond (halves away from zero); spans
    // beyond what 64 bits of milliseconds hold stop at the limit, and a
    // value that is not a number gives zero.
    std::chrono::milliseconds ToTimeSpan() const;
    float ToTotalSeconds() const;

    // The amount with thousands separators and no decimals, then the unit's
    // name: "10Seconds", "1,500Milliseconds".
    std::string ToString() const;

    // The text form (see the .cpp for the accepted words). Null, with the
    // reason in `error`, for text that is not a time span.
    static std::optional<ConfigTimeSpan> Parse(std::string_view text, std::string* error = nullptr);
    // False, and `span` the zero span, for text that is not a time span.
    static bool TryParse(std::string_view text, ConfigTimeSpan& span);

    bool operator==(const ConfigTimeSpan& other) const { return ToTimeSpan() == other.ToTimeSpan(); }
    std::strong_ordering operator<=>(const ConfigTimeSpan& other) const {
        return ToTimeSpan().count() <=> other.ToTimeSpan().count();
    }

    void Fields(engine::FieldVisitor& v) {
        v("unit", unit);
        v("value", value);
    }
};

}  // namespace Lumetta

ENGINE_ENUM_NAMES(Lumetta::ConfigTimeSpan::TimeUnit, {"Weeks", 0}, {"Days", 1}, {"Hours", 2}, {"Minutes", 3},
                  {"Seconds", 4}, {"Milliseconds", 5})
