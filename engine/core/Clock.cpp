/*
 * Answers requests for the current time from an installed function, the frame clock or the system
 * clock, in that order of preference. Each install call clears the other choices, so the last one
 * wins.
 */
#include "engine/core/Clock.h"

namespace engine {
namespace {

struct Source {
    std::function<Clock::TimePoint()> now;
    Clock::TimePoint start{};
};

Source& S() {
    static Source s;
    return s;
}

}  // namespace

Clock::TimePoint Clock::FrameClockStart() {
    using namespace std::chrono;
    return time_point_cast<system_clock::duration>(sys_days{year{2026} / 1 / 1} + hours{12});
}

Clock::TimePoint Clock::Now() {
    if (S().now) return S().now();
    // frameSeconds_ runs from process start, not from UseFrameClock: installed after 10 s of
    // frames with start 12:00:00, the clock first reads 12:00:10.
    if (frameClock_)
        return S().start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                               std::chrono::duration<double>(frameSeconds_));
    return std::chrono::system_clock::now();
}

void Clock::UseWallTime() {
    S().now = nullptr;
    frameClock_ = false;
    installed_ = true;
}

void Clock::UseFrameClock(TimePoint start) {
    S().now = nullptr;
    S().start = start;
    frameClock_ = true;
    installed_ = true;
}

void Clock::Install(std::function<TimePoint()> now) {
    S().now = std::move(now);
    frameClock_ = false;
    installed_ = true;
}

void Clock::ResetForTests() {
    S() = Source{};
    frameSeconds_ = 0.0;
    frameClock_ = false;
    installed_ = false;
}

}  // namespace engine
