#pragma once
// Delayed, repeated and conditional actions, each run as a timed routine on
// the behaviour given (so it stops with that behaviour). Each returns the
// routine's handle, or an empty one when it started nothing: no action, no
// owner, nothing left to wait for, or an owner whose object is inactive
// (the routine scheduler logs that).
//
// Seconds are scaled game time unless the name says Realtime. Main thread only.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Lumetta {

class TimedRoutines {
public:
    using Action = std::function<void()>;
    // Elapsed seconds since the start.
    using Update = std::function<void(float)>;
    // How many times so far.
    using CountAction = std::function<void(int)>;
    // Update number (from 1) and elapsed seconds.
    using FrameUpdate = std::function<void(int, float)>;
    using Result = std::function<void(bool)>;
    using Flag = std::function<bool()>;

    // seconds <= 0 runs the action at once.
    static engine::RoutineHandle DoAfterSeconds(engine::Behaviour* owner, float seconds, Action action);
    static engine::RoutineHandle DoAfterSecondsRealtime(engine::Behaviour* owner, float seconds, Action action);
    // After the seconds, at the end of that frame / in the next physics step.
    static engine::RoutineHandle DoAfterSecondsOnEndOfFrame(engine::Behaviour* owner, float seconds, Action action);
    static engine::RoutineHandle DoAfterSecondsOnPhysicsStep(engine::Behaviour* owner, float seconds, Action action);

    static engine::RoutineHandle DoOnNextFrame(engine::Behaviour* owner, Action action);
    static engine::RoutineHandle DoOnEndOfFrame(engine::Behaviour* owner, Action action);
    static engine::RoutineHandle DoOnNextPhysicsStep(engine::Behaviour* owner, Action action);
    // frames <= 0 runs the action at once.
    static engine::RoutineHandle DoAfterFrames(engine::Behaviour* owner, int frames, Action action);

    // DoRepeatedly(interval, true, -1, action).
    static engine::RoutineHandle DoRepeatedly(engine::Behaviour* owner, float interval, Action action);
    static engine::RoutineHandle DoRepeatedly(engine::Behaviour* owner, float interval, bool immediate, Action action);
    // The action gets the call count, 1 first; `immediate` makes call 1 at once,
    // then one call per interval until `times` calls were made (-1: never ends).
    // Nothing for times 0, no action or interval <= 0.
    static engine::RoutineHandle DoRepeatedly(engine::Behaviour* owner, float interval, bool immediate, int times,
                                              CountAction action);

    // Without end: every frame from this one on; every end of frame and every
    // physics step from the next one on.
    static engine::RoutineHandle DoOnEveryFrame(engine::Behaviour* owner, Action update);
    static engine::RoutineHandle DoOnEveryEndOfFrame(engine::Behaviour* owner, Action update);
    static engine::RoutineHandle DoOnEveryPhysicsStep(engine::Behaviour* owner, Action update);

    // For `seconds` of game time: at each point `update` with the elapsed
    // seconds; at the first point past the end `finish`. seconds <= 0 calls
    // `finish` at once.
    static engine::RoutineHandle DoOnEveryFrame(engine::Behaviour* owner, float seconds, Update update, Action finish);
    static engine::RoutineHandle DoOnEveryEndOfFrame(engine::Behaviour* owner, float seconds, Update update,
                                                     Action finish);
    static engine::RoutineHandle DoOnEveryPhysicsStep(engine::Behaviour* owner, float seconds, Update update,
                                                      Action finish);

    // One update per frame while less than `seconds` have passed, then
    // finish(number of updates made).
    static engine::RoutineHandle DoRepeatedlyEachFrameInSeconds(engine::Behaviour* owner, float seconds,
                                                                FrameUpdate update, CountAction finish);

    // Tests the flag now and then once per frame; `activated` when it is true.
    static engine::RoutineHandle DoAfterFlagActivated(engine::Behaviour* owner, Flag flag, Action activated);
    // The same with a deadline `timeout` seconds away: activated(true) when
    // the flag turns true in time, activated(false) once past the deadline.
    static engine::RoutineHandle DoAfterFlagActivated(engine::Behaviour* owner, Flag flag, Result activated,
                                                      float timeout);
};

}  // namespace Lumetta
