#pragma once
// Amplitude-controlled vibration effects: one-shots and waveforms. They exist
// from system version 26 on, and only devices that report amplitude control
// can play them as meant (IsSupported); below 26 the Create operations do nothing.

#include <cstdint>
#include <span>

namespace Lumetta {

class AndroidHapticFeedback2 {
public:
    static constexpr int defaultAmplitude = 45;  // of 255
    static constexpr int EffectsSystemVersion = 26;

    // Nothing to prepare on these platforms; kept for the manager's start-up.
    static void Init();
    static bool IsSupported();

    static void CreateOneShot(int64_t milliseconds);
    static void CreateOneShot(int64_t milliseconds, int amplitude);
    static void CreateWaveform(std::span<const int64_t> timings, int repeat);
    static void CreateWaveform(std::span<const int64_t> timings, std::span<const int> amplitudes, int repeat);

    static bool HasVibrator();
    static bool HasAmplituideControl();
    static void Cancel();

private:
    static bool HasEffects();
};

}  // namespace Lumetta
