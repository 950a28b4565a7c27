/*
 * Turns vibration requests into single rumbles of one motor. Each vibrate method picks a strength
 * and a length and passes them to Rumble, which checks the motor, scales the values and plays
 * them.
 */
#include "feedback/DesktopVibrator.h"

#include <algorithm>

#include "engine/platform/ControllerRumble.h"

namespace Lumetta {
namespace {

// How long an off/on pattern buzzes: from its first on time to the end of its last.
int64_t BuzzLength(std::span<const int64_t> pattern) {
    // Walks the slots by time: {100, 200, 50, 300} is first on at 100 and last off at 650, so it
    // buzzes 550 ms, the inner pause included.
    int64_t t = 0, first = -1, end = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const int64_t d = std::max<int64_t>(0, pattern[i]);
        if (i % 2 == 1 && d > 0) {
            if (first < 0) first = t;
            end = t + d;
        }
        t += d;
    }
    // No on time at all gives 0, which Rumble ignores.
    return first < 0 ? 0 : end - first;
}

}  // namespace

DesktopVibrator::DesktopVibrator() : DesktopVibrator(std::make_unique<engine::ControllerRumble>()) {}

DesktopVibrator::DesktopVibrator(std::unique_ptr<engine::Rumble> rumble) : rumble_(std::move(rumble)) {}

// The motor passed to the constructor may be null.
bool DesktopVibrator::HasVibrator() const { return rumble_ && rumble_->Available(); }
bool DesktopVibrator::HasAmplitudeControl() const { return HasVibrator(); }

void DesktopVibrator::Rumble(int amplitude, int64_t milliseconds) {
    if (!HasVibrator() || milliseconds <= 0) return;
    // Maps 0..255 onto the motor's 16 bits: 192 becomes 49344.
    const auto strength = static_cast<uint16_t>(std::clamp(amplitude, 0, 255) * 0xFFFF / 255);
    // The one-minute cap also keeps the narrowing to 32 bits lossless.
    const auto length = static_cast<uint32_t>(std::min<int64_t>(milliseconds, 60000));
    rumble_->Play(strength, length);
}

void DesktopVibrator::VibrateDefault() { Rumble(PlainAmplitude, DefaultMilliseconds); }

void DesktopVibrator::Vibrate(int64_t milliseconds) { Rumble(PlainAmplitude, milliseconds); }

void DesktopVibrator::Vibrate(std::span<const int64_t> pattern, int /*repeat*/) {
    Rumble(PlainAmplitude, BuzzLength(pattern));
}

void DesktopVibrator::VibrateOneShot(int64_t milliseconds, int amplitude) { Rumble(amplitude, milliseconds); }

void DesktopVibrator::VibrateWaveform(std::span<const int64_t> timings, std::span<const int> amplitudes,
                                      int /*repeat*/) {
    // One rumble has one strength, so the strongest amplitude stands for the whole waveform.
    int amplitude = amplitudes.empty() ? PlainAmplitude : 0;
    for (int a : amplitudes) amplitude = std::max(amplitude, a);
    Rumble(amplitude, BuzzLength(timings));
}

void DesktopVibrator::Cancel() {
    if (rumble_) rumble_->Stop();
}

}  // namespace Lumetta
