/*
 * Turns a vibration kind into a call on the device's vibrator, if the player's choice and the
 * designer's flags allow it. Init loads the choice and prepares the effects code; SetEnable
 * changes the choice in memory and in storage together. Vibrate checks the choice and the kind,
 * picks one of two ways to play, and sends a duration, a pattern or the platform's default buzz.
 */
#include "feedback/VibrationManager.h"

#include "feedback/AndroidHapticFeedback.h"
#include "feedback/AndroidHapticFeedback2.h"
#include "services/app/EncryptedPrefs.h"

namespace Lumetta {

using IOUtility::EncryptedPrefs;

void VibrationManager::Fields(engine::FieldVisitor& v) {
    SettingsObject::Fields(v);
    v("enableDefault", enableDefault);
    v("selectionChange", selectionChange);
    v("impactLight", impactLight);
    v("impactMedium", impactMedium);
    v("impactHeavy", impactHeavy);
    v("notificationSuccess", notificationSuccess);
    v("notificationWarning", notificationWarning);
    v("notificationFailure", notificationFailure);
    v("isNewAndroidVibrator", isNewAndroidVibrator);
    v("isVibratingOnNonSupportedHapticFeedback", isVibratingOnNonSupportedHapticFeedback);
}

void VibrationManager::Init() {
    // Later calls end here, so storage is read once and the effects code is initialised once from
    // here.
    if (isInitialized) return;
    isInitialized = true;
    enable_ = EncryptedPrefs::LoadEncryptedBool(VibrationKey, enableDefault);
    AndroidHapticFeedback2::Init();
}

void VibrationManager::SetEnable(bool enable) {
    enable_ = enable;
    EncryptedPrefs::SaveEncryptedBool(VibrationKey, enable);
}

bool VibrationManager::IsSetType(VibrationType type) const {
    switch (type) {
        case VibrationType::SelectionChange: return selectionChange;
        case VibrationType::ImpactLight: return impactLight;
        case VibrationType::ImpactMedium: return impactMedium;
        case VibrationType::ImpactHeavy: return impactHeavy;
        // One raised flag lets all three notifications through; Vibrate's check of the kind's own
        // flag then decides whether it is felt. With only the warning flag on, a success request
        // returns true without a buzz.
        case VibrationType::NotificationSuccess:
        case VibrationType::NotificationWarning:
        case VibrationType::NotificationFailure:
            return notificationSuccess || notificationWarning || notificationFailure;
        case VibrationType::PlatformVibrate: return true;
    }
    return false;
}

bool VibrationManager::Vibrate(VibrationType type) {
    if (!enable_ || !IsSetType(type)) return false;
    // The effects need both the designer's switch and the device's support; otherwise the plain
    // vibrator gets the same durations and patterns.
    const bool effects = isNewAndroidVibrator && AndroidHapticFeedback2::IsSupported();

    auto impact = [&](bool flag, int64_t milliseconds) {
        if (!flag) return;
        if (effects) AndroidHapticFeedback2::CreateOneShot(milliseconds, AndroidHapticFeedback2::defaultAmplitude);
        else AndroidHapticFeedback::Vibrate(milliseconds);
    };
    auto notification = [&](bool flag, std::span<const int64_t> pattern) {
        if (!flag) return;
        // -1 means no repeat. The success pattern 0, 15, 60, 15 waits 0 ms, buzzes for 15, rests
        // for 60 and buzzes for 15: two ticks within 90 ms.
        if (effects) AndroidHapticFeedback2::CreateWaveform(pattern, -1);
        else AndroidHapticFeedback::Vibrate(pattern, -1);
    };

    switch (type) {
        case VibrationType::SelectionChange: impact(selectionChange, DurationForSelectionChange); break;
        case VibrationType::ImpactLight: impact(impactLight, DurationForImpactLight); break;
        case VibrationType::ImpactMedium: impact(impactMedium, DurationForImpactMedium); break;
        case VibrationType::ImpactHeavy: impact(impactHeavy, DurationForImpactHeavy); break;
        case VibrationType::NotificationSuccess: notification(notificationSuccess, PatternForNotificationSuccess); break;
        case VibrationType::NotificationWarning: notification(notificationWarning, PatternForNotificationWarning); break;
        case VibrationType::NotificationFailure: notification(notificationFailure, PatternForNotificationFailure); break;
        // The default buzz has no designer flag and skips the effects even where they are
        // supported, but the player's choice still applies to it.
        case VibrationType::PlatformVibrate: AndroidHapticFeedback::Vibrate(); break;
    }
    return true;
}

}  // namespace Lumetta
