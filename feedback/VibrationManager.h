#pragma once
// The haptic patterns of the services layer: seven kinds (a selection tick,
// three impact strengths, three notifications) mapped to durations or off/on
// patterns, played through amplitude-controlled effects where the device
// supports them and through the plain vibrator otherwise, plus the platform's
// default buzz. The player's on/off choice is the enciphered bool "Vibration",
// the same entry the settings icon reads and writes.
//
//   Lumetta::VibrationManager::Instance()->Vibrate(VibrationManager::VibrationType::ImpactLight);

#include <array>
#include <cstdint>

#include "services/app/SettingsObject.h"

namespace Lumetta {

class VibrationManager final : public SettingsObject<VibrationManager> {
public:
    enum class VibrationType : int32_t {
        SelectionChange = 0,
        ImpactLight = 1,
        ImpactMedium = 2,
        ImpactHeavy = 3,
        NotificationSuccess = 4,
        NotificationWarning = 5,
        NotificationFailure = 6,
        PlatformVibrate = 7,
    };

    static constexpr const char* VibrationKey = "Vibration";

    // Milliseconds.
    static constexpr int64_t DurationForSelectionChange = 15;
    static constexpr int64_t DurationForImpactLight = 20;
    static constexpr int64_t DurationForImpactMedium = 30;
    static constexpr int64_t DurationForImpactHeavy = 40;
    // Alternating off and on times in milliseconds, from an off time.
    static constexpr std::array<int64_t, 4> PatternForNotificationSuccess = {0, 15, 60, 15};
    static constexpr std::array<int64_t, 4> PatternForNotificationWarning = {0, 15, 120, 15};
    static constexpr std::array<int64_t, 6> PatternForNotificationFailure = {0, 15, 50, 15, 50, 20};

    // Designer-set.
    bool enableDefault = true;  // the choice when nothing is stored
    bool selectionChange = true;
    bool impactLight = true;
    bool impactMedium = true;
    bool impactHeavy = true;
    bool notificationSuccess = true;
    bool notificationWarning = true;
    bool notificationFailure = true;
    bool isNewAndroidVibrator = true;  // use the effects where the device supports them
    bool isVibratingOnNonSupportedHapticFeedback = false;  // not used

    void Fields(engine::FieldVisitor& v) override;

    // Once: reads the stored choice (enableDefault when there is none).
    void Init() override;

    bool enable() const { return enable_; }
    // Sets the choice and saves it at once.
    void SetEnable(bool enable);

    // False when vibration is off or the kind is not in use; true otherwise,
    // also when the kind's own flag holds the buzz back.
    bool Vibrate(VibrationType type);
    // The kind is in use: its flag (for the notifications, any of their three
    // flags); the platform's buzz always; unknown values never.
    bool IsSetType(VibrationType type) const;
    bool IsSupported() const { return true; }

private:
    bool enable_ = true;
};

}  // namespace Lumetta

ENGINE_ENUM_NAMES(Lumetta::VibrationManager::VibrationType, {"SelectionChange", 0}, {"ImpactLight", 1},
                  {"ImpactMedium", 2}, {"ImpactHeavy", 3}, {"NotificationSuccess", 4}, {"NotificationWarning", 5},
                  {"NotificationFailure", 6}, {"PlatformVibrate", 7})
