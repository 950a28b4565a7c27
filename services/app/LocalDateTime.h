#pragma once
// A calendar date and time of day on the device's local clock, as the user
// record keeps its launch times. The text form is fixed ("MM/dd/yyyy
// HH:mm:ss", the invariant general form) so a change of the device's
// language or region never makes a stored date unreadable.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Lumetta {

struct LocalDateTime {
    using Clock = std::chrono::system_clock;

    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // 01/01/0001 00:00:00, the "never" of the records.
    static constexpr LocalDateTime MinValue() { return {}; }
    bool IsMinValue() const { return *this == MinValue(); }

    static LocalDateTime FromTimePoint(Clock::time_point time);
    // Now on the local clock; the clock can be replaced for tests.
    static LocalDateTime Now();
    // The instant Now() reads, for times kept in other forms (UTC texts).
    static Clock::time_point NowTimePoint();
    static void SetClock(std::function<Clock::time_point()> now);

    // The instant this local date and time names (the later one where a
    // clock change repeats an hour).
    Clock::time_point ToTimePoint() const;

    // Midnight of the same day.
    LocalDateTime Date() const { return {year, month, day, 0, 0, 0}; }
    // Days since 01/01/0001 (proleptic Gregorian).
    int64_t DayNumber() const;
    int64_t TotalSeconds() const;

    std::string ToText() const;
    // Null for text that is not in the fixed form or names no real date.
    static std::optional<LocalDateTime> Parse(std::string_view text);

    bool operator==(const LocalDateTime&) const = default;
};

}  // namespace Lumetta
