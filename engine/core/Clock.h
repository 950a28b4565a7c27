#pragma once
// The program's one source of calendar time, installed before anything reads
// the time. In a window it is the wall clock; headless (runner, autoplay,
// tools) it is the frame clock: a fixed start day plus the unscaled frame
// time run so far in this process, so two runs with the same input see the
// same dates. Saved dates, ad spacing, records and seeds all read it.

#include <chrono>
#include <functional>

namespace engine {

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // The start day of the frame clock: 2026-01-01 12:00 UTC.
    static TimePoint FrameClockStart();

    static TimePoint Now();
    // Seconds of unscaled frame time run in this process; engine resets
    // between runs do not clear it.
    static double FrameSeconds() { return frameSeconds_; }

    static void UseWallTime();
    static void UseFrameClock(TimePoint start = FrameClockStart());
    // Tests: any function.
    static void Install(std::function<TimePoint()> now);
    static bool IsFrameClock() { return frameClock_; }
    static bool Installed() { return installed_; }

    // The frame loop adds each frame's unscaled time.
    static void AdvanceFrame(double seconds) { frameSeconds_ += seconds; }
    // Back to the state at process start (tests).
    static void ResetForTests();

private:
    static inline double frameSeconds_ = 0.0;
    static inline bool frameClock_ = false;
    static inline bool installed_ = false;
};

}  // namespace engine
