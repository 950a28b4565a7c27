/*
 * Each call goes unchanged to whichever vibrator DeviceVibrator::Current() returns at that moment,
 * so replacing the device takes effect from the next call on.
 */
#include "feedback/AndroidHapticFeedback.h"

#include "feedback/DeviceVibrator.h"

namespace Lumetta {

void AndroidHapticFeedback::Vibrate() { DeviceVibrator::Current().VibrateDefault(); }
void AndroidHapticFeedback::Vibrate(int64_t milliseconds) { DeviceVibrator::Current().Vibrate(milliseconds); }
void AndroidHapticFeedback::Vibrate(std::span<const int64_t> pattern, int repeat) {
    DeviceVibrator::Current().Vibrate(pattern, repeat);
}
void AndroidHapticFeedback::Cancel() { DeviceVibrator::Current().Cancel(); }

}  // namespace Lumetta
