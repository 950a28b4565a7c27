#pragma once
// The app's suspend, resume, quit and orientation-change events. On the
// desktop, losing the window's focus is a suspend and getting it back is a
// resume, as leaving and returning to an app is on a phone. The object
// survives scene loads; the services layer runs its delayed actions as timed
// routines on it. Main thread only.

#include <chrono>
#include <cstdint>
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "services/app/SingletonComponent.h"

namespace Lumetta {

// Numbered as game engines number them.
enum class DeviceOrientation : int32_t {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6,
};

class ApplicationStatusDetector final : public SingletonComponent<ApplicationStatusDetector> {
public:
    using Clock = std::chrono::system_clock;
    static constexpr float OrientationPollInterval = 0.1f;  // seconds

    engine::Event<> OnSuspend;
    // The time spent away.
    engine::Event<std::chrono::milliseconds> OnResume;
    engine::Event<> OnQuit;
    engine::Event<DeviceOrientation> OnChangeOrientation;

    // Whether the screen may rotate (never on the desktop, unless set).
    static bool IsOrientationRotatable();
    static void SetOrientationRotatable(bool rotatable);
    // True unless the device reports no internet reachability.
    static bool HasNetworkConnection();

    // Stand-ins for tests and tools: the device's orientation reading and the
    // wall clock that measures time away. Empty functions restore the defaults.
    static void SetOrientationSource(std::function<DeviceOrientation()> source);
    static void SetClock(std::function<Clock::time_point()> now);

    bool isSuspended() const { return isSuspended_; }
    Clock::time_point suspendedDateTime() const { return suspendedDateTime_; }
    DeviceOrientation lastOrientation() const { return lastOrientation_; }

    // The app goes to the background (or the window loses focus) and back.
    void Suspend();
    void Resume();

    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

protected:
    void AwakeValidly() override;
    void OnEnable() override;

private:
    static engine::Routine PollOrientation(ApplicationStatusDetector* self);
    void ReadOrientation();

    Clock::time_point suspendedDateTime_{};
    bool isSuspended_ = false;
    DeviceOrientation lastOrientation_ = DeviceOrientation::Unknown;
    engine::RoutineHandle poll_;
};

}  // namespace Lumetta

ENGINE_ENUM_NAMES(Lumetta::DeviceOrientation, {"Unknown", 0}, {"Portrait", 1}, {"PortraitUpsideDown", 2},
                  {"LandscapeLeft", 3}, {"LandscapeRight", 4}, {"FaceUp", 5}, {"FaceDown", 6})
