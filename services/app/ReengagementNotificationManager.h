#pragma once
// Re-engagement notifications: when the player leaves, a few local
// notifications are scheduled to call them back; when they return, what has
// not fired is hidden and cancelled. The list is the remote parameter
// "reengagement", with the designer's default document as fallback. The
// number scheduled is saved ("reengagement") so a later launch cancels
// exactly those ids, even after the process was killed in the background.
// A settings asset ("Settings/ReengagementNotificationManager"), started
// before the first scene when the asset exists. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "services/app/ReengagementRemoteConfig.h"
#include "services/app/SettingsObject.h"

namespace Lumetta {

class ReengagementNotificationManager final : public SettingsObject<ReengagementNotificationManager> {
public:
    enum class Mode : int32_t { DefaultJson = 0, RemoteConfig = 1 };

    static constexpr const char* ReengagementRemoteConfigKey = "reengagement";
    static constexpr int32_t IdOffset = 1000000000;
    static constexpr int32_t DefaultMaxRepeatCount = 10;

    // Designer-set.
    bool enablesOnInstall = true;
    std::string defaultReengagementRemoteConfigJson;
    bool showsDebugLog = false;
    Mode modeInDevelopmentBuild = Mode::RemoteConfig;
    // Notifications one repeated entry may schedule at most.
    int32_t maxRepeatCount = DefaultMaxRepeatCount;

    // The document in force; not saved.
    std::optional<ReengagementRemoteConfig> reengagementConfig;

    void Fields(engine::FieldVisitor& v) override;
    void Init() override;

    void InitUTNotifications(std::function<void()> inited);
    void LoadReengagementNotifications();
    bool ValidateReengagementRemoteConfig(std::optional<ReengagementRemoteConfig> config, bool isForCheck);
    void ScheduleReengagementNotifications();
    void HideAndCancelReengagementNotifications();
    bool DecodeDefaultReengagementRemoteConfigJson();

    // Whether suspend and resume are listened to.
    bool IsArmed() const { return suspendId_ != 0; }

private:
    std::optional<ReengagementRemoteConfig> ParseDefault() const;
    void DebugLog(const std::string& text) const;
    void Disarm();

    engine::Event<>::Id suspendId_ = 0;
    uint64_t resumeId_ = 0;
};

}  // namespace Lumetta

ENGINE_ENUM_NAMES(Lumetta::ReengagementNotificationManager::Mode, {"DefaultJson", 0}, {"RemoteConfig", 1})
