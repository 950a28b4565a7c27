#pragma once
// The plain vibrator of the device: durations and off/on patterns.

#include <cstdint>
#include <span>

namespace Lumetta {

class AndroidHapticFeedback {
public:
    // The platform's default vibration.
    static void Vibrate();
    static void Vibrate(int64_t milliseconds);
    // Alternating off and on times from an off time; repeat -1 plays once.
    static void Vibrate(std::span<const int64_t> pattern, int repeat);
    static void Cancel();
};

}  // namespace Lumetta
