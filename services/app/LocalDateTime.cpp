/*
 * Converts between time points, local calendar fields, day and second counts, and fixed-width
 * text. Conversions to and from time points use the system's time zone, while the counts work on
 * the fields alone. The current time comes from a replaceable clock, and Parse reads back the
 * layout ToText writes.
 */
#include "services/app/LocalDateTime.h"

#include "engine/core/Clock.h"

#include <cstdio>
#include <ctime>

namespace Lumetta {
namespace {

// Made at first use, so it is ready whatever the order of static initialisation. An empty function
// means the engine's clock.
std::function<LocalDateTime::Clock::time_point()>& ClockSlot() {
    static std::function<LocalDateTime::Clock::time_point()> clock;
    return clock;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Days from 1970-01-01 of a civil date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080, and
    // 584388 + 135080 - 719468 gives 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Takes exactly the given number of digits, with no sign or space; pos and out change only on
// success.
bool ReadNumber(std::string_view text, size_t& pos, size_t digits, int& out) {
    if (pos + digits > text.size()) return false;
    int value = 0;
    for (size_t i = 0; i < digits; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += digits;
    out = value;
    return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

LocalDateTime LocalDateTime::FromTimePoint(Clock::time_point time) {
    const std::time_t t = Clock::to_time_t(time);
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

LocalDateTime::Clock::time_point LocalDateTime::ToTimePoint() const {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // Lets mktime work out whether daylight saving applies on that date.
    local.tm_isdst = -1;
    return Clock::from_time_t(std::mktime(&local));
}

LocalDateTime LocalDateTime::Now() { return FromTimePoint(NowTimePoint()); }

LocalDateTime::Clock::time_point LocalDateTime::NowTimePoint() {
    const auto& clock = ClockSlot();
    return clock ? clock() : engine::Clock::Now();
}

void LocalDateTime::SetClock(std::function<Clock::time_point()> now) { ClockSlot() = std::move(now); }

int64_t LocalDateTime::DayNumber() const {
    // Counts from 0001-01-01 as day 0, so 1970-01-01 is 719162.
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - DaysFromCivil(1, 1, 1);
}

int64_t LocalDateTime::TotalSeconds() const {
    return DayNumber() * 86400 + hour * 3600 + minute * 60 + second;
}

std::string LocalDateTime::ToText() const {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", month, day, year, hour, minute, second);
    return buffer;
}

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text) {
    LocalDateTime t;
    size_t pos = 0;
    // The position check at the end refuses trailing text.
    if (!ReadNumber(text, pos, 2, t.month) || !Expect(text, pos, '/') || !ReadNumber(text, pos, 2, t.day) ||
        !Expect(text, pos, '/') || !ReadNumber(text, pos, 4, t.year) || !Expect(text, pos, ' ') ||
        !ReadNumber(text, pos, 2, t.hour) || !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, t.minute) ||
        !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, t.second) || pos != text.size())
        return std::nullopt;
    // The month is checked before DaysInMonth uses it as an array index. Digits alone cannot give
    // a negative time, so only upper limits are tested; 02/29/2023 fails here, as that February
    // has 28 days.
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) ||
        t.hour > 23 || t.minute > 59 || t.second > 59)
        return std::nullopt;
    return t;
}

}  // namespace Lumetta
