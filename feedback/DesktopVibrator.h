#pragma once
// The desktop's vibrator: a rumble motor (by default the first connected
// game controller that has one). Without a window (headless runs, tests) or
// without such a controller it does nothing.
//
// A controller plays one rumble at a time, so an off/on pattern becomes one
// rumble from its first on time to the end of its last.

#include <memory>

#include "engine/platform/Rumble.h"
#include "feedback/DeviceVibrator.h"

namespace Lumetta {

class DesktopVibrator final : public DeviceVibrator {
public:
    DesktopVibrator();
    explicit DesktopVibrator(std::unique_ptr<engine::Rumble> rumble);
    DesktopVibrator(const DesktopVibrator&) = delete;
    DesktopVibrator& operator=(const DesktopVibrator&) = delete;

    int SystemVersion() const override { return 0; }
    bool HasVibrator() const override;
    bool HasAmplitudeControl() const override;

    void VibrateDefault() override;
    void Vibrate(int64_t milliseconds) override;
    void Vibrate(std::span<const int64_t> pattern, int repeat) override;
    void VibrateOneShot(int64_t milliseconds, int amplitude) override;
    void VibrateWaveform(std::span<const int64_t> timings, std::span<const int> amplitudes, int repeat) override;
    void Cancel() override;

    static constexpr int64_t DefaultMilliseconds = 400;  // the phones' default buzz
    static constexpr int PlainAmplitude = 192;           // of 255: the plain vibrator has no amplitude

private:
    void Rumble(int amplitude, int64_t milliseconds);

    std::unique_ptr<engine::Rumble> rumble_;
};

}  // namespace Lumetta
