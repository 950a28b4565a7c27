/*
 * Builds each public call from two parts: a check that settles trivial cases at once, and a
 * coroutine that waits on engine time and then calls back. Start hands the coroutine to the owner,
 * whose handle goes back to the caller. The Point value picks where in the frame a callback runs,
 * so the frame, end-of-frame and physics variants share the same coroutines. The coroutines call
 * their required actions unchecked, so the public methods must turn empty ones away first.
 */
#include "services/app/TimedRoutines.h"

#include <algorithm>
#include <utility>

#include "engine/core/Time.h"

namespace Lumetta {
namespace {

using engine::Routine;
using engine::RoutineHandle;

enum class Point { Frame, EndOfFrame, PhysicsStep };

double Now() { return engine::Time::timeAsDouble(); }

RoutineHandle Start(engine::Behaviour* owner, Routine routine) {
    if (!owner) return {};
    return owner->StartRoutine(std::move(routine));
}

// Coroutine parameters here are taken by value because they must outlive the call that started the
// routine; a reference to a caller's local would dangle after the first wait. Point::Frame adds no
// second wait, so the action runs as soon as the seconds are over.
Routine AfterSeconds(float seconds, Point point, TimedRoutines::Action action) {
    co_await engine::Seconds{seconds};
    if (point == Point::EndOfFrame) co_await engine::EndOfFrame{};
    if (point == Point::PhysicsStep) co_await engine::FixedStep{};
    action();
}

Routine AfterRealSeconds(float seconds, TimedRoutines::Action action) {
    co_await engine::RealSeconds{seconds};
    action();
}

Routine AtPoint(Point point, TimedRoutines::Action action) {
    if (point == Point::Frame) co_await engine::NextFrame{};
    if (point == Point::EndOfFrame) co_await engine::EndOfFrame{};
    if (point == Point::PhysicsStep) co_await engine::FixedStep{};
    action();
}

Routine AfterFrames(int frames, TimedRoutines::Action action) {
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
    action();
}

// Counts calls, not intervals. With times 3 and immediate, call 1 comes at once and calls 2 and 3
// after one and two intervals; without immediate the three calls come after one, two and three
// intervals. With times -1 the rising count never meets the limit, so the loop goes on until the
// routine is stopped.
Routine Repeatedly(float interval, bool immediate, int times, TimedRoutines::CountAction action) {
    int count = 0;
    if (immediate) {
        count = 1;
        action(count);
    }
    while (count != times) {
        co_await engine::Seconds{interval};
        ++count;
        action(count);
    }
}

// The frame variant updates before it waits, so its first update belongs to the current frame. The
// other two wait first, because the update has to run at the point they wait for.
Routine Endless(Point point, TimedRoutines::Action update) {
    for (;;) {
        if (point == Point::Frame) {
            update();
            co_await engine::NextFrame{};
        } else if (point == Point::EndOfFrame) {
            co_await engine::EndOfFrame{};
            update();
        } else {
            co_await engine::FixedStep{};
            update();
        }
    }
}

Routine ForSeconds(Point point, float seconds, TimedRoutines::Update update, TimedRoutines::Action finish) {
    // The end is fixed before the first wait, so time spent reaching the first end of frame or
    // physics step counts towards the seconds.
    const double until = Now() + static_cast<double>(seconds);
    if (point == Point::EndOfFrame) co_await engine::EndOfFrame{};
    if (point == Point::PhysicsStep) co_await engine::FixedStep{};
    for (;;) {
        const double now = Now();
        // A point exactly at the end still gets an update; finish comes at the first point
        // strictly later, in place of an update.
        if (now > until) {
            if (finish) finish();
            co_return;
        }
        // Elapsed time is the duration less what remains. For 2 seconds started at 10.0, until is
        // 12.0; at 10.5 there are 1.5 left, so update gets 0.5.
        if (update) update(seconds - static_cast<float>(std::max(0.0, until - now)));
        if (point == Point::Frame) co_await engine::NextFrame{};
        if (point == Point::EndOfFrame) co_await engine::EndOfFrame{};
        if (point == Point::PhysicsStep) co_await engine::FixedStep{};
    }
}

// Each pass counts before it calls update, so finish gets the number of passes even when update is
// empty. With seconds 1 and passes at 0, 0.4, 0.8 and 1.2, the updates are numbered 1 to 3, the
// fourth test ends the loop and finish gets 3.
Routine EachFrameInSeconds(float seconds, TimedRoutines::FrameUpdate update, TimedRoutines::CountAction finish) {
    const double start = Now();
    int count = 0;
    while (Now() - start < static_cast<double>(seconds)) {
        ++count;
        if (update) update(count, static_cast<float>(Now() - start));
        co_await engine::NextFrame{};
    }
    if (finish) finish(count);
}

Routine AfterFlag(TimedRoutines::Flag flag, TimedRoutines::Action activated) {
    // A flag that is already true skips the wait, so activated is not put off to a later test.
    if (!flag()) co_await engine::Until{flag};
    activated();
}

Routine AfterFlagWithin(TimedRoutines::Flag flag, TimedRoutines::Result activated, float timeout) {
    const double deadline = Now() + static_cast<double>(timeout);
    for (;;) {
        // The flag is tested before the deadline, so one that turns true by the first frame past
        // the deadline still reports true. A negative timeout therefore still gets one test.
        if (flag()) {
            activated(true);
            co_return;
        }
        if (Now() > deadline) {
            activated(false);
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

// With no time to wait, the action runs inside the call itself: no owner is needed, and the end of
// frame or physics step is not waited for either. The caller gets an empty handle though its
// action has run.
RoutineHandle AfterSecondsAt(engine::Behaviour* owner, float seconds, Point point, TimedRoutines::Action action) {
    if (!action) return {};
    if (seconds <= 0.0f) {
        action();
        return {};
    }
    return Start(owner, AfterSeconds(seconds, point, std::move(action)));
}

RoutineHandle ForSecondsAt(engine::Behaviour* owner, float seconds, Point point, TimedRoutines::Update update,
                           TimedRoutines::Action finish) {
    if (seconds <= 0.0f) {
        if (finish) finish();
        return {};
    }
    // One of the two callbacks is enough; with finish alone the routine serves as a plain delay.
    if (!update && !finish) return {};
    return Start(owner, ForSeconds(point, seconds, std::move(update), std::move(finish)));
}

}  // namespace

RoutineHandle TimedRoutines::DoAfterSeconds(engine::Behaviour* owner, float seconds, Action action) {
    return AfterSecondsAt(owner, seconds, Point::Frame, std::move(action));
}

// Waits in real seconds, so unlike DoAfterSeconds it does not follow the scaling of game time.
RoutineHandle TimedRoutines::DoAfterSecondsRealtime(engine::Behaviour* owner, float seconds, Action action) {
    if (!action) return {};
    if (seconds <= 0.0f) {
        action();
        return {};
    }
    return Start(owner, AfterRealSeconds(seconds, std::move(action)));
}

RoutineHandle TimedRoutines::DoAfterSecondsOnEndOfFrame(engine::Behaviour* owner, float seconds, Action action) {
    return AfterSecondsAt(owner, seconds, Point::EndOfFrame, std::move(action));
}

RoutineHandle TimedRoutines::DoAfterSecondsOnPhysicsStep(engine::Behaviour* owner, float seconds, Action action) {
    return AfterSecondsAt(owner, seconds, Point::PhysicsStep, std::move(action));
}

RoutineHandle TimedRoutines::DoOnNextFrame(engine::Behaviour* owner, Action action) {
    if (!action) return {};
    return Start(owner, AtPoint(Point::Frame, std::move(action)));
}

RoutineHandle TimedRoutines::DoOnEndOfFrame(engine::Behaviour* owner, Action action) {
    if (!action) return {};
    return Start(owner, AtPoint(Point::EndOfFrame, std::move(action)));
}

RoutineHandle TimedRoutines::DoOnNextPhysicsStep(engine::Behaviour* owner, Action action) {
    if (!action) return {};
    return Start(owner, AtPoint(Point::PhysicsStep, std::move(action)));
}

// Waits one frame per count: 1 acts like DoOnNextFrame, and 3 runs the action on the third frame
// from now.
RoutineHandle TimedRoutines::DoAfterFrames(engine::Behaviour* owner, int frames, Action action) {
    if (!action) return {};
    if (frames <= 0) {
        action();
        return {};
    }
    return Start(owner, AfterFrames(frames, std::move(action)));
}

RoutineHandle TimedRoutines::DoRepeatedly(engine::Behaviour* owner, float interval, Action action) {
    return DoRepeatedly(owner, interval, true, std::move(action));
}

RoutineHandle TimedRoutines::DoRepeatedly(engine::Behaviour* owner, float interval, bool immediate, Action action) {
    if (!action) return {};
    // The wrapper drops the call count, so actions without a parameter share the counting
    // overload. The empty check above must come first, since the lambda would make an empty action
    // look like a filled one.
    return DoRepeatedly(owner, interval, immediate, -1, [action = std::move(action)](int) { action(); });
}

RoutineHandle TimedRoutines::DoRepeatedly(engine::Behaviour* owner, float interval, bool immediate, int times,
                                          CountAction action) {
    // Zero times has to stop here: with immediate the count would start at 1, already past 0, and
    // the loop would not end. A refused interval also means no immediate call.
    if (times == 0 || !action || interval <= 0.0f) return {};
    return Start(owner, Repeatedly(interval, immediate, times, std::move(action)));
}

// Runs until the returned handle or the owner stops it; the update has no way of its own to end
// the loop.
RoutineHandle TimedRoutines::DoOnEveryFrame(engine::Behaviour* owner, Action update) {
    if (!update) return {};
    return Start(owner, Endless(Point::Frame, std::move(update)));
}

RoutineHandle TimedRoutines::DoOnEveryEndOfFrame(engine::Behaviour* owner, Action update) {
    if (!update) return {};
    return Start(owner, Endless(Point::EndOfFrame, std::move(update)));
}

RoutineHandle TimedRoutines::DoOnEveryPhysicsStep(engine::Behaviour* owner, Action update) {
    if (!update) return {};
    return Start(owner, Endless(Point::PhysicsStep, std::move(update)));
}

RoutineHandle TimedRoutines::DoOnEveryFrame(engine::Behaviour* owner, float seconds, Update update, Action finish) {
    return ForSecondsAt(owner, seconds, Point::Frame, std::move(update), std::move(finish));
}

RoutineHandle TimedRoutines::DoOnEveryEndOfFrame(engine::Behaviour* owner, float seconds, Update update,
                                                 Action finish) {
    return ForSecondsAt(owner, seconds, Point::EndOfFrame, std::move(update), std::move(finish));
}

RoutineHandle TimedRoutines::DoOnEveryPhysicsStep(engine::Behaviour* owner, float seconds, Update update,
                                                  Action finish) {
    return ForSecondsAt(owner, seconds, Point::PhysicsStep, std::move(update), std::move(finish));
}

RoutineHandle TimedRoutines::DoRepeatedlyEachFrameInSeconds(engine::Behaviour* owner, float seconds,
                                                            FrameUpdate update, CountAction finish) {
    // No pass fits into a duration of zero or less, so finish hears of 0 updates right away, even
    // without an owner.
    if (seconds <= 0.0f) {
        if (finish) finish(0);
        return {};
    }
    if (!update && !finish) return {};
    return Start(owner, EachFrameInSeconds(seconds, std::move(update), std::move(finish)));
}

RoutineHandle TimedRoutines::DoAfterFlagActivated(engine::Behaviour* owner, Flag flag, Action activated) {
    if (!flag || !activated) return {};
    return Start(owner, AfterFlag(std::move(flag), std::move(activated)));
}

// Reports once, true or false, unless the routine is stopped first. The timeout is measured in
// game time.
RoutineHandle TimedRoutines::DoAfterFlagActivated(engine::Behaviour* owner, Flag flag, Result activated,
                                                  float timeout) {
    if (!flag || !activated) return {};
    return Start(owner, AfterFlagWithin(std::move(flag), std::move(activated), timeout));
}

}  // namespace Lumetta
