#pragma once
// A vibrator that only writes down what it was asked, with facts a test sets,
// so tests can stand in for phones of any system version.

#include <cstdint>
#include <string>
#include <vector>

#include "feedback/DeviceVibrator.h"

namespace Lumetta {

class RecordingVibrator final : public DeviceVibrator {
public:
    enum class Kind { Default, Duration, Pattern, OneShot, Waveform, Cancel };

    struct Call {
        Kind kind = Kind::Default;
        int64_t milliseconds = 0;
        int amplitude = 0;
        std::vector<int64_t> timings;
        std::vector<int> amplitudes;
        int repeat = 0;
    };

    int systemVersion = 26;
    bool hasVibrator = true;
    bool hasAmplitudeControl = true;
    std::vector<Call> calls;

    int SystemVersion() const override { return systemVersion; }
    bool HasVibrator() const override { return hasVibrator; }
    bool HasAmplitudeControl() const override { return hasAmplitudeControl; }

    void VibrateDefault() override;
    void Vibrate(int64_t milliseconds) override;
    void Vibrate(std::span<const int64_t> pattern, int repeat) override;
    void VibrateOneShot(int64_t milliseconds, int amplitude) override;
    void VibrateWaveform(std::span<const int64_t> timings, std::span<const int> amplitudes, int repeat) override;
    void Cancel() override;

    // "Duration 20", "OneShot 20@45", "Pattern 0,15,60,15 r-1", "Waveform 0,15 r-1", "Default", "Cancel".
    static std::string Describe(const Call& call);
    std::vector<std::string> Journal() const;
};

}  // namespace Lumetta
