/*
 * Schedules local notifications when the app is suspended and clears them when it resumes. Init
 * brings up the notification service, then loads a config and cancels what an earlier run left
 * behind. A config with valid entries is kept in reengagementConfig and arms the two listeners
 * that do the scheduling and cancelling. Those two steps share only the saved count, which works
 * because the ids run on without gaps from IdOffset + 1.
 */
#include "services/app/ReengagementNotificationManager.h"

#include "engine/core/JsonUtility.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/LocalNotificationService.h"
#include "services/app/ApplicationStatusDetector.h"
#include "services/app/EncryptedPrefs.h"
#include "services/app/RemoteConfigManager.h"
#include "services/app/TextFormat.h"

namespace Lumetta {

using IOUtility::EncryptedPrefs;
using RemoteConfig::RemoteConfigManager;

void ReengagementNotificationManager::Fields(engine::FieldVisitor& v) {
    v("enablesOnInstall", enablesOnInstall);
    v("defaultReengagementRemoteConfigJson", defaultReengagementRemoteConfigJson);
    v("showsDebugLog", showsDebugLog);
    v("modeInDevelopmentBuild", modeInDevelopmentBuild);
    v("maxRepeatCount", maxRepeatCount);
}

// Stays silent outside development builds even with showsDebugLog set; warnings go to engine::Log
// directly.
void ReengagementNotificationManager::DebugLog(const std::string& text) const {
    if (showsDebugLog && engine::Application::isDevelopmentBuild()) engine::Log::Info(text);
}

void ReengagementNotificationManager::Init() {
    if (isInitialized) return;
    isInitialized = true;
    // When neither condition holds, nothing is loaded or armed, and a later Init does not try
    // again because isInitialized is already set.
    if (engine::LocalNotificationService::Instance().NotificationsAllowed() || enablesOnInstall) {
        engine::Ref<ReengagementNotificationManager> self(this);
        InitUTNotifications([self] {
            if (!self) return;
            self->LoadReengagementNotifications();
            self->HideAndCancelReengagementNotifications();
        });
    }
}

void ReengagementNotificationManager::InitUTNotifications(std::function<void()> inited) {
    engine::LocalNotificationService& service = engine::LocalNotificationService::Instance();
    if (service.IsInitialized()) {
        if (inited) inited();
        return;
    }
    // The listener is added before Initialize so that a start that completes at once is not
    // missed.
    service.AddInitializedListener(std::move(inited));
    service.Initialize();
}

void ReengagementNotificationManager::Disarm() {
    if (ApplicationStatusDetector* d = ApplicationStatusDetector::ExistingInstance()) {
        if (suspendId_) d->OnSuspend.Remove(suspendId_);
        if (resumeId_) d->OnResume.Remove(resumeId_);
    }
    // The ids are cleared even when there is no detector, since IsArmed reads suspendId_ and an
    // old id must not be removed a second time.
    suspendId_ = 0;
    resumeId_ = 0;
}

// Gives nullopt when the text cannot be parsed, which ValidateReengagementRemoteConfig treats as
// having no notifications.
std::optional<ReengagementRemoteConfig> ReengagementNotificationManager::ParseDefault() const {
    try {
        auto config = engine::JsonUtility::FromJson<ReengagementRemoteConfig>(defaultReengagementRemoteConfigJson);
        config.SetSource(defaultReengagementRemoteConfigJson, ReengagementRemoteConfigKey);
        return config;
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("ReengagementNotificationManager: the default document is not valid: ") +
                             e.what());
        return std::nullopt;
    }
}

void ReengagementNotificationManager::LoadReengagementNotifications() {
    // The old document and its listeners go first, so a suspend during the fetch, or after one
    // that brings nothing valid, schedules nothing.
    reengagementConfig.reset();
    Disarm();
    // Lets a development build try the designer's document without a fetch. Other builds ignore
    // modeInDevelopmentBuild.
    if (engine::Application::isDevelopmentBuild() && modeInDevelopmentBuild == Mode::DefaultJson) {
        ValidateReengagementRemoteConfig(ParseDefault(), false);
        return;
    }
    RemoteConfigManager* remote = RemoteConfigManager::Instance();
    engine::Ref<ReengagementNotificationManager> self(this);
    // The callback ignores its argument; what counts is whether the key is present when it runs.
    remote->FetchAsyncAndActivateFetched(remote->GetCacheExpiration(), [self](bool) {
        if (!self) return;
        // A missing parameter is the usual case and passes quietly; a malformed one
        // gives the empty default with the remote config's one warning.
        RemoteConfigManager* remote = RemoteConfigManager::Instance();
        std::optional<ReengagementRemoteConfig> config;
        if (remote->ContainsKey(ReengagementRemoteConfigKey)) {
            ReengagementRemoteConfig fetched =
                remote->GetJson<ReengagementRemoteConfig>(ReengagementRemoteConfigKey, ReengagementRemoteConfig());
            // An empty ConfigKey is taken as the sign that GetJson handed back the default passed
            // to it, so the designer's document is used instead. A remote document that parses but
            // lists nothing valid is not replaced, which lets it turn the notifications off.
            if (!fetched.ConfigKey().empty()) config = std::move(fetched);
        }
        if (!config) config = self->ParseDefault();
        self->ValidateReengagementRemoteConfig(std::move(config), false);
    });
}

bool ReengagementNotificationManager::ValidateReengagementRemoteConfig(std::optional<ReengagementRemoteConfig> config,
                                                                       bool isForCheck) {
    if (!config) {
        DebugLog("NO reengagement notifications.");
        return false;
    }
    // This also shortens the list inside config, so the copy stored below holds only the entries
    // that passed.
    const auto valid = config->GetValidNotifications(maxRepeatCount);
    if (valid.empty()) {
        DebugLog("NO valid reengagement notifications. The config may be wrong.");
        return false;
    }
    // A check leaves the document in force, the listeners and the notification service untouched.
    if (!isForCheck) {
        reengagementConfig = *config;
        // Listeners from an earlier call must go before new ones are added, or one suspend would
        // schedule everything twice.
        Disarm();
        if (ApplicationStatusDetector* d = ApplicationStatusDetector::Instance()) {
            engine::Ref<ReengagementNotificationManager> self(this);
            suspendId_ = d->OnSuspend.Add([self] {
                if (self) self->ScheduleReengagementNotifications();
            });
            resumeId_ = d->OnResume.Add([self](std::chrono::milliseconds) {
                if (self) self->HideAndCancelReengagementNotifications();
            });
        }
        InitUTNotifications([] { engine::LocalNotificationService::Instance().EnablePushNotifications(); });
    }
    DebugLog(TextFormat::Format("{0} valid reengagement notifications. {1}",
                                {std::to_string(valid.size()), config->ToString()}));
    return true;
}

void ReengagementNotificationManager::ScheduleReengagementNotifications() {
    if (!reengagementConfig) return;
    engine::LocalNotificationService& service = engine::LocalNotificationService::Instance();
    const auto valid = reengagementConfig->GetValidNotifications(maxRepeatCount);
    int32_t scheduled = 0;
    for (const ReengagementNotification& n : valid) {
        // The clock has moved on since the list was built, so an entry that was just ahead then
        // may be due by now.
        if (!n.IsValid()) continue;
        // Read once, so that all repeats are spaced from the same moment.
        const auto first = n.Schedule();
        const std::string title = TextFormat::Translate(n.Title());
        const std::string body = TextFormat::Translate(n.Body());
        for (int32_t k = 0; k < n.RepeatCount(); ++k) {
            engine::LocalNotificationService::Notification out;
            // The running total keeps ids unique and without gaps across entries. If the first
            // entry has 3 repeats, it takes 1000000001 to 1000000003 and the next entry starts at
            // 1000000004.
            out.id = IdOffset + 1 + scheduled + k;
            // The first notification counts as one of the repeats: with a count of 3 and an
            // interval of 24 hours, they fire 0, 24 and 48 hours after first.
            out.fireTime = first + std::chrono::duration_cast<ReengagementNotification::TimePoint::duration>(
                                       n.RepeatInterval() * k);
            out.fireTimeText = LocalDateTime::FromTimePoint(out.fireTime).ToText();
            out.title = title;
            out.text = body;
            out.badge = n.Badge();
            service.Schedule(out);
        }
        scheduled += n.RepeatCount();
    }
    // Must equal the number of ids handed out above, because cancelling relies on it alone. It is
    // saved even when it is 0.
    EncryptedPrefs::SaveEncryptedInt(ReengagementRemoteConfigKey, scheduled);
    DebugLog(TextFormat::Format("Schedule and save {0} notifications in total.", {std::to_string(scheduled)}));
}

void ReengagementNotificationManager::HideAndCancelReengagementNotifications() {
    engine::LocalNotificationService& service = engine::LocalNotificationService::Instance();
    // The fallback of -1 puts the upper bound below the first id, so the loop does not run when no
    // count was saved.
    const int32_t n = EncryptedPrefs::LoadEncryptedInt(ReengagementRemoteConfigKey, -1);
    for (int32_t id = IdOffset + 1; id <= IdOffset + n; ++id) {
        service.Hide(id);
        service.Cancel(id);
    }
    // With the count gone, a second call before the next suspend cancels nothing.
    EncryptedPrefs::DeleteEncryptedKey(ReengagementRemoteConfigKey);
    EncryptedPrefs::Save();
}

// Tries the designer's document without putting it in force. A text that does not parse and one
// without a valid entry both give false.
bool ReengagementNotificationManager::DecodeDefaultReengagementRemoteConfigJson() {
    auto config = ParseDefault();
    const bool ok = ValidateReengagementRemoteConfig(std::move(config), true);
    engine::Log::Info(std::string("The default reengagement document ") +
                      (ok ? "holds valid notifications." : "holds no valid notification."));
    return ok;
}

}  // namespace Lumetta
