#pragma once
// The desktop's notification back end. The schedule lives in the data folder
// ("notifications.json", written atomically like every save), so it survives
// a crash or a quit; while the window is in the background, Poll() shows each
// notification that has fallen due through the desktop's notification
// service (libnotify over D-Bus) and takes it off the schedule. Hide() closes
// a shown one. Without a notification daemon (no D-Bus session) the service
// warns once and due notifications are only taken off the schedule.

#include <map>
#include <string>

#include "engine/platform/LocalNotificationService.h"

typedef struct _NotifyNotification NotifyNotification;

namespace engine {

class DesktopNotificationService final : public LocalNotificationService {
public:
    static constexpr const char* kScheduleFileName = "notifications.json";

    // `folder` holds the schedule file; it is read at once.
    explicit DesktopNotificationService(std::string folder, std::string appName);
    ~DesktopNotificationService() override;

    void Schedule(const Notification& notification) override;
    void Hide(int32_t id) override;
    void Cancel(int32_t id) override;
    void Poll(TimePoint now, bool inFront) override;

    const std::map<int32_t, Notification>& Pending() const { return pending_; }
    const std::string& SchedulePath() const { return path_; }

protected:
    void OnInitialize() override;

private:
    void Load();
    void Store() const;
    bool Show(const Notification& n);

    std::string path_;
    std::string appName_;
    std::map<int32_t, Notification> pending_;
    std::map<int32_t, NotifyNotification*> shown_;
    bool daemon_ = false;
    bool warned_ = false;
};

}  // namespace engine
