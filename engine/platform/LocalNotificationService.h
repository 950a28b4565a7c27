#pragma once
// The device's local-notification service: notifications scheduled for a
// time, shown by the system when that time comes, hidden and cancelled by id.
// One service per process (Instance()); the runner installs the desktop back
// end in a window and the file back end headless. Main thread only.
//
// On a phone the system shows due notifications itself. On the desktop the
// game's loop calls Poll() on every pass, also while the window is in the
// background, and the service shows what has fallen due.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class LocalNotificationService {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    struct Notification {
        int32_t id = 0;
        TimePoint fireTime{};
        // The local date and time the caller meant, for records and logs.
        std::string fireTimeText;
        std::string title;
        std::string text;
        int32_t badge = 0;
    };

    virtual ~LocalNotificationService() = default;

    static LocalNotificationService& Instance();
    // Null restores the default (the file back end without a file).
    static void SetInstance(std::shared_ptr<LocalNotificationService> service);

    bool IsInitialized() const { return initialized_; }
    // Runs `listener` once, when Initialize() completes.
    void AddInitializedListener(std::function<void()> listener);
    // Starts the service; the listeners run once it is ready.
    void Initialize();

    virtual bool NotificationsAllowed() const { return true; }
    virtual void Schedule(const Notification& notification) = 0;
    // Takes a shown notification off the screen.
    virtual void Hide(int32_t id) = 0;
    // Forgets a scheduled notification so it never shows.
    virtual void Cancel(int32_t id) = 0;
    virtual void EnablePushNotifications() { pushEnabled_ = true; }
    bool PushNotificationsEnabled() const { return pushEnabled_; }

    // Shows the notifications due at `now` while the app is not in front.
    virtual void Poll(TimePoint /*now*/, bool /*inFront*/) {}

protected:
    virtual void OnInitialize() {}

private:
    bool initialized_ = false;
    bool pushEnabled_ = false;
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
