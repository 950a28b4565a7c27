#pragma once
// The device's vibrator as the haptic patterns need it: the plain vibrator
// (a duration, an off/on pattern with a repeat index, the platform's default
// buzz) and amplitude-controlled effects (one-shots and waveforms with
// amplitudes 1..255), plus the facts that choose between them.
//
// The desktop implementation rumbles a game controller (DesktopVibrator);
// tests use RecordingVibrator. Main thread only.

#include <cstdint>
#include <memory>
#include <span>

namespace Lumetta {

class DeviceVibrator {
public:
    virtual ~DeviceVibrator() = default;

    // The Android system version (SDK level); 0 elsewhere.
    virtual int SystemVersion() const = 0;
    virtual bool HasVibrator() const = 0;
    virtual bool HasAmplitudeControl() const = 0;

    virtual void VibrateDefault() = 0;
    virtual void Vibrate(int64_t milliseconds) = 0;
    // Alternating off and on times in milliseconds, starting with an off time;
    // `repeat` is the index to loop from, -1 for once.
    virtual void Vibrate(std::span<const int64_t> pattern, int repeat) = 0;

    virtual void VibrateOneShot(int64_t milliseconds, int amplitude) = 0;
    // Empty amplitudes: the default amplitude for the on times.
    virtual void VibrateWaveform(std::span<const int64_t> timings, std::span<const int> amplitudes, int repeat) = 0;

    virtual void Cancel() = 0;

    // The device in use: the desktop one unless another was set.
    static DeviceVibrator& Current();
    // Null returns to the desktop device.
    static void SetCurrent(std::shared_ptr<DeviceVibrator> device);
};

}  // namespace Lumetta
