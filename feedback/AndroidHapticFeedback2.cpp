/*
 * One-shots and waveforms pass to the current vibrator once its system version is high enough, and
 * are dropped silently below that. Playing asks for the version alone, while IsSupported also
 * demands amplitude control, so an effect can still be sent to a device for which IsSupported is
 * false.
 */
#include "feedback/AndroidHapticFeedback2.h"

#include "feedback/DeviceVibrator.h"

namespace Lumetta {

// The device is asked each time: tests and tools change it between calls.
void AndroidHapticFeedback2::Init() {}

// DesktopVibrator reports version 0, so with it the Create calls end here.
bool AndroidHapticFeedback2::HasEffects() {
    return DeviceVibrator::Current().SystemVersion() >= EffectsSystemVersion;
}

bool AndroidHapticFeedback2::IsSupported() {
    DeviceVibrator& device = DeviceVibrator::Current();
    return device.SystemVersion() >= EffectsSystemVersion && device.HasAmplitudeControl();
}

void AndroidHapticFeedback2::CreateOneShot(int64_t milliseconds) { CreateOneShot(milliseconds, defaultAmplitude); }

void AndroidHapticFeedback2::CreateOneShot(int64_t milliseconds, int amplitude) {
    if (HasEffects()) DeviceVibrator::Current().VibrateOneShot(milliseconds, amplitude);
}

void AndroidHapticFeedback2::CreateWaveform(std::span<const int64_t> timings, int repeat) {
    if (HasEffects()) DeviceVibrator::Current().VibrateWaveform(timings, {}, repeat);
}

void AndroidHapticFeedback2::CreateWaveform(std::span<const int64_t> timings, std::span<const int> amplitudes,
                                            int repeat) {
    if (HasEffects()) DeviceVibrator::Current().VibrateWaveform(timings, amplitudes, repeat);
}

bool AndroidHapticFeedback2::HasVibrator() { return DeviceVibrator::Current().HasVibrator(); }
bool AndroidHapticFeedback2::HasAmplituideControl() { return DeviceVibrator::Current().HasAmplitudeControl(); }
// No version check: a plain vibration on an older system can be cancelled too.
void AndroidHapticFeedback2::Cancel() { DeviceVibrator::Current().Cancel(); }

}  // namespace Lumetta
