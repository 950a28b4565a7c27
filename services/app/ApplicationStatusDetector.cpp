/*
 * Turns pause, focus and quit callbacks into suspend, resume and quit events, and a polled device
 * reading into orientation-change events. Pause and focus both lead to Suspend() and Resume(),
 * whose shared flag lets through one event per change of state. Orientation takes a separate path:
 * OnEnable() starts a routine that compares each reading with the last accepted one. The rotation
 * switch and the replaceable orientation and clock sources belong to the process, not to an
 * instance.
 */
#include "services/app/ApplicationStatusDetector.h"

#include <utility>

#include "engine/core/Clock.h"
#include "engine/platform/Application.h"

namespace Lumetta {
namespace {

struct Facts {
    bool rotatable = false;
    std::function<DeviceOrientation()> orientation;
    std::function<ApplicationStatusDetector::Clock::time_point()> now;
};

Facts& F() {
    static Facts facts;
    return facts;
}

DeviceOrientation ReadDevice() {
    return F().orientation ? F().orientation() : DeviceOrientation::Portrait;
}

ApplicationStatusDetector::Clock::time_point Now() {
    return F().now ? F().now() : engine::Clock::Now();
}

// Flat and unknown readings are ignored, so Portrait, FaceUp, Portrait raises no event.
bool IsUprightOrSideways(DeviceOrientation o) {
    return o == DeviceOrientation::Portrait || o == DeviceOrientation::PortraitUpsideDown ||
           o == DeviceOrientation::LandscapeLeft || o == DeviceOrientation::LandscapeRight;
}

}  // namespace

bool ApplicationStatusDetector::IsOrientationRotatable() { return F().rotatable; }
// OnEnable() is what reads this flag, so turning it on takes effect at the next enable; a poll
// already running goes on.
void ApplicationStatusDetector::SetOrientationRotatable(bool rotatable) { F().rotatable = rotatable; }

bool ApplicationStatusDetector::HasNetworkConnection() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

void ApplicationStatusDetector::SetOrientationSource(std::function<DeviceOrientation()> source) {
    F().orientation = std::move(source);
}
void ApplicationStatusDetector::SetClock(std::function<Clock::time_point()> now) { F().now = std::move(now); }

void ApplicationStatusDetector::AwakeValidly() { DontDestroyOnLoad(); }

void ApplicationStatusDetector::OnEnable() {
    // Routines stop when the object goes inactive; the poll starts again when it is back.
    if (!IsOrientationRotatable() || engine::RoutineScheduler::IsRunning(poll_)) return;
    poll_ = StartRoutine(PollOrientation(this));
}

engine::Routine ApplicationStatusDetector::PollOrientation(ApplicationStatusDetector* self) {
    for (;;) {
        self->ReadOrientation();
        co_await engine::RealSeconds{OrientationPollInterval};
    }
}

void ApplicationStatusDetector::ReadOrientation() {
    const DeviceOrientation reading = ReadDevice();
    if (!IsUprightOrSideways(reading) || reading == lastOrientation_) return;
    const bool first = lastOrientation_ == DeviceOrientation::Unknown;
    lastOrientation_ = reading;
    // The first reading sets where the device stands; only changes are events.
    if (!first) OnChangeOrientation.Invoke(reading);
}

// Pause and focus loss may both report one departure. The first sets the start time and the second
// is ignored: paused at 0 s, unfocused at 1 s and back at 5 s gives 5000 ms away.
void ApplicationStatusDetector::Suspend() {
    if (isSuspended_) return;
    isSuspended_ = true;
    suspendedDateTime_ = Now();
    OnSuspend.Invoke();
}

void ApplicationStatusDetector::Resume() {
    if (!isSuspended_) return;
    // Cleared before the event, so listeners already see the app as running.
    isSuspended_ = false;
    OnResume.Invoke(std::chrono::duration_cast<std::chrono::milliseconds>(Now() - suspendedDateTime_));
}

void ApplicationStatusDetector::OnApplicationPause(bool paused) {
    if (paused) Suspend();
    else Resume();
}

void ApplicationStatusDetector::OnApplicationFocus(bool focused) {
    if (focused) Resume();
    else Suspend();
}

void ApplicationStatusDetector::OnApplicationQuit() { OnQuit.Invoke(); }

}  // namespace Lumetta
