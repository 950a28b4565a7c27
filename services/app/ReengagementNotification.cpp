/*
 * Turns the text fields of one notification entry into a type, a delay, a time of day and a repeat
 * rule, and works out the first fire time from them. Validate has to run before Schedule, because
 * the parsed members hold only their defaults until ValidateSteps fills them. The verdict is
 * cached while Schedule reads the clock at each call, so an entry that passed validation can still
 * fail IsValid later.
 */
#include "services/app/ReengagementNotification.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/Log.h"
#include "services/app/TextFormat.h"

namespace Lumetta {
namespace {

std::string Trim(std::string_view s) {
    // The casts keep std::isspace defined for bytes above 127, as in UTF-8 text. Blank input ends
    // with b equal to e and gives an empty string.
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

bool ReadDigits(std::string_view s, int& out) {
    if (s.empty() || s.size() > 2) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // Parsing must reach the end of the piece, so "7a" is refused instead of being read as 7.
    return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

bool ReengagementNotification::ParseTimeOfDay(const std::string& text, std::chrono::seconds& out) {
    const std::string t = Trim(text);
    int parts[3] = {0, 0, 0};
    int count = 0;
    size_t start = 0;
    while (count < 3) {
        const size_t colon = t.find(':', start);
        const std::string_view piece = std::string_view(t).substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        if (!ReadDigits(piece, parts[count])) return false;
        ++count;
        if (colon == std::string::npos) break;
        start = colon + 1;
        // A colon after the third part means a fourth piece follows. Without this check the loop
        // would end and "1:2:3:4" would pass as "1:2:3".
        if (count == 3) return false;
    }
    // Seconds may be left out and stay 0, but a lone hour is refused. "7:05" gives 25500 seconds.
    if (count < 2 || parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return false;
    out = std::chrono::hours(parts[0]) + std::chrono::minutes(parts[1]) + std::chrono::seconds(parts[2]);
    return true;
}

bool ReengagementNotification::Validate(int32_t maxRepeatCount) {
    // Only the first call's maxRepeatCount takes effect; later calls return the stored verdict.
    if (!isValidated) {
        isValid = ValidateSteps(maxRepeatCount);
        isValidated = true;
    }
    return isValid;
}

bool ReengagementNotification::ValidateSteps(int32_t maxRepeatCount) {
    // The trimmed text is written back, since Title and Body return this member. It is the one
    // field an entry cannot do without.
    body = Trim(body);
    if (body.empty()) return false;

    if (!delay.empty()) {
        ConfigTimeSpan span;
        if (!ConfigTimeSpan::TryParse(delay, span) || span.ToTimeSpan().count() < 0) {
            engine::Log::Warning("Fail to parse delay for " + delay);
            return false;
        }
        _delay = span.ToTimeSpan();
    }
    // A time of day decides the type even when a delay is given too; the delay then only picks the
    // date.
    if (!time.empty()) {
        if (!ParseTimeOfDay(time, _time)) {
            engine::Log::Warning("Fail to parse time for " + time);
            _type = NotificationType::Undefined;
            return false;
        }
        _type = NotificationType::Timed;
    } else {
        _type = NotificationType::Delayed;
    }

    if (repeat.empty()) {
        _repeatCount = 1;
        return true;
    }
    std::string lowered = repeat;
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The form is an interval, the splitter and a count, and lowering the text lets "X" split as
    // well. Without a splitter, split is npos and substr below takes the whole text as the
    // interval. An interval of zero is refused, as the repeats would all fall on the same moment.
    const size_t split = lowered.find(RepeatSplitter);
    ConfigTimeSpan interval;
    if (!ConfigTimeSpan::TryParse(lowered.substr(0, split), interval) || interval.ToTotalSeconds() <= 0.0f) {
        engine::Log::Warning("Fail to parse repeat interval for " + repeat);
        return false;
    }
    _repeatInterval = interval.ToTimeSpan();
    if (split == std::string::npos) {
        _repeatCount = maxRepeatCount;
        engine::Log::Warning(TextFormat::Format("Repeat Count {0}(MaxRepeatCount) is not recomended",
                                                {std::to_string(maxRepeatCount)}));
        return true;
    }
    std::string countText = lowered.substr(split + 1);
    // Text from a second splitter on is dropped, so "3x9" is read as 3.
    countText = Trim(countText.substr(0, countText.find(RepeatSplitter)));
    int32_t count = 0;
    auto [p, ec] = std::from_chars(countText.data(), countText.data() + countText.size(), count);
    // A count with stray characters or one too large for int32_t becomes 0 and is refused by the
    // next check.
    if (ec != std::errc() || p != countText.data() + countText.size()) count = 0;
    if (count < 1) {
        engine::Log::Warning(TextFormat::Format("The repeat count[{0}] is invalid", {std::to_string(count)}));
        return false;
    }
    if (count > maxRepeatCount) {
        engine::Log::Warning(TextFormat::Format("The repeat count[{0}] is capped at {1}",
                                                {std::to_string(count), std::to_string(maxRepeatCount)}));
        count = maxRepeatCount;
    }
    _repeatCount = count;
    return true;
}

ReengagementNotification::TimePoint ReengagementNotification::Schedule() const {
    const TimePoint now = LocalDateTime::NowTimePoint();
    switch (_type) {
        case NotificationType::Delayed:
            return now + std::chrono::duration_cast<TimePoint::duration>(_delay);
        case NotificationType::Timed: {
            const TimePoint shifted = now + std::chrono::duration_cast<TimePoint::duration>(_delay);
            LocalDateTime at = LocalDateTime::FromTimePoint(shifted).Date();
            const auto secs = _time.count();
            // For 7:05:30, _time is 25530 seconds: 25530 / 3600 is 7, 425 % 60 is 5 and 25530 % 60
            // is 30.
            at.hour = static_cast<int>(secs / 3600);
            at.minute = static_cast<int>(secs / 60 % 60);
            at.second = static_cast<int>(secs % 60);
            TimePoint result = at.ToTimePoint();
            // With no delay and a time of 19:00, a call at 20:00 finds today's moment gone and
            // moves to 19:00 tomorrow.
            if (result < now) {
                // The next calendar day at the same local time, across clock changes too.
                LocalDateTime noon = at.Date();
                // Noon leaves room for a clock change: 24 hours later it is still the next date,
                // at 11:00 or 13:00 after a one-hour shift. From midnight, a 25-hour day would end
                // at 23:00 on the same date.
                noon.hour = 12;
                LocalDateTime next = LocalDateTime::FromTimePoint(noon.ToTimePoint() + std::chrono::hours(24)).Date();
                next.hour = at.hour;
                next.minute = at.minute;
                next.second = at.second;
                result = next.ToTimePoint();
            }
            return result;
        }
        case NotificationType::Undefined: break;
    }
    // This is never ahead of the present, so IsValid is false for an undefined entry.
    return TimePoint::min();
}

std::string ReengagementNotification::ToString() const {
    // The fields are printed as written, not as parsed, and a repeat that comes to a single
    // notification is left out.
    const bool repeated = _repeatCount > 1;
    switch (_type) {
        case NotificationType::Delayed:
            return repeated ? TextFormat::Format("[Reengagement: Delayed({0} {1}) - {2}]", {delay, repeat, body})
                            : TextFormat::Format("[Reengagement: Delayed({0}) - {1}]", {delay, body});
        case NotificationType::Timed:
            return repeated ? TextFormat::Format("[Reengagement: Timed({0}+{1} {2}) - {3}]", {delay, time, repeat, body})
                            : TextFormat::Format("[Reengagement: Timed({0}+{1}) - {2}]", {delay, time, body});
        case NotificationType::Undefined: break;
    }
    return "[Reengagement: Undefined]";
}

}  // namespace Lumetta
