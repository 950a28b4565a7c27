#pragma once
// One entry of the re-engagement document: what a notification says and when
// it calls the player back (a delay, a time of day, or both), optionally
// repeated. Validated once; the schedule is worked out anew at each reading.

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "services/app/ConfigTimeSpan.h"
#include "services/app/LocalDateTime.h"

namespace Lumetta {

class ReengagementNotification {
public:
    enum class NotificationType : int32_t { Undefined = -1, Delayed = 0, Timed = 1 };
    using TimePoint = LocalDateTime::Clock::time_point;

    static constexpr char RepeatSplitter = 'x';
    static constexpr const char* DefaultBody = "Tap to play!";

    // Serialised members.
    std::string title;
    std::string body;
    int32_t badge = 0;
    std::string delay;
    std::string time;
    std::string repeat;

    void Fields(engine::FieldVisitor& v) {
        v("title", title);
        v("body", body);
        v("badge", badge);
        v("delay", delay);
        v("time", time);
        v("repeat", repeat);
    }

    // Checks the entry once (warnings name what is wrong); a repeat without a
    // count, or with a larger one, gives `maxRepeatCount` notifications.
    bool Validate(int32_t maxRepeatCount);

    std::string Title() const { return title.empty() ? body : title; }
    std::string Body() const { return title.empty() ? std::string(DefaultBody) : body; }
    int32_t Badge() const { return badge; }
    // Now + delay; a timed entry moves to its time of day on that date, a day
    // later when that has passed. Undefined: the minimum date.
    TimePoint Schedule() const;
    std::chrono::milliseconds RepeatInterval() const { return _repeatInterval; }
    int32_t RepeatCount() const { return _repeatCount; }
    NotificationType Type() const { return _type; }
    // Validated, and the schedule is still ahead.
    bool IsValid() const { return isValid && Schedule() > LocalDateTime::NowTimePoint(); }
    bool IsValidated() const { return isValidated; }

    std::string ToString() const;

    // "19:00" or "7:05:30"; false for anything else.
    static bool ParseTimeOfDay(const std::string& text, std::chrono::seconds& out);

private:
    bool ValidateSteps(int32_t maxRepeatCount);

    std::chrono::milliseconds _delay{0};
    std::chrono::seconds _time{0};
    std::chrono::milliseconds _repeatInterval{0};
    int32_t _repeatCount = 1;
    NotificationType _type = NotificationType::Undefined;
    bool isValid = false;
    bool isValidated = false;
};

}  // namespace Lumetta
