/*
 * Keeps pending notifications in a map mirrored to a JSON file, and shows the due ones through
 * libnotify. The constructor reads the file back; Schedule, Cancel and Poll change the map first
 * and then have Store rewrite the whole file. What Show puts on the desktop goes into a second
 * map, which owns a GObject reference per id until Hide, a replacement or the destructor drops it.
 * OnInitialize has to run before Poll can show anything, because it sets the flag that Show tests.
 */
#include "engine/platform/DesktopNotificationService.h"

#include <libnotify/notify.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

// Fractions of a second are cut off: 10.9 s after the epoch is stored as 10, so a reloaded
// notification may fall due slightly early.
int64_t ToSeconds(LocalNotificationService::TimePoint t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

LocalNotificationService::TimePoint FromSeconds(int64_t s) {
    return LocalNotificationService::TimePoint(std::chrono::seconds(s));
}

}  // namespace

DesktopNotificationService::DesktopNotificationService(std::string folder, std::string appName)
    : path_(Files::Combine(folder, kScheduleFileName)), appName_(std::move(appName)) {
    Load();
}

DesktopNotificationService::~DesktopNotificationService() {
    // The references go before libnotify is shut down. No close request is sent here, unlike in
    // Hide.
    for (auto& [id, n] : shown_) g_object_unref(G_OBJECT(n));
    if (daemon_) notify_uninit();
}

void DesktopNotificationService::OnInitialize() {
    daemon_ = notify_init(appName_.c_str());
}

void DesktopNotificationService::Load() {
    if (!Files::Exists(path_)) return;
    std::string error;
    const auto text = Files::ReadAllText(path_, &error);
    if (!text) {
        Log::Warning("Cannot read the notification schedule " + path_ + ": " + error);
        return;
    }
    // at() throws when id or fireTime is missing, while the texts and the badge fall back to
    // defaults.
    try {
        const auto j = nlohmann::json::parse(*text);
        for (const auto& item : j.at("notifications")) {
            Notification n;
            n.id = item.at("id").get<int32_t>();
            n.fireTime = FromSeconds(item.at("fireTime").get<int64_t>());
            n.fireTimeText = item.value("time", "");
            n.title = item.value("title", "");
            n.text = item.value("body", "");
            n.badge = item.value("badge", 0);
            pending_[n.id] = n;
        }
    } catch (const nlohmann::json::exception& e) {
        // A damaged schedule only loses notifications that were meant to call the player back.
        Log::Warning("The notification schedule " + path_ + " is damaged and was dropped: " + e.what());
        // Items ahead of the bad one are already in the map, so it is emptied to avoid keeping
        // half a schedule.
        pending_.clear();
    }
}

void DesktopNotificationService::Store() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& [id, n] : pending_) {
        nlohmann::ordered_json item;
        item["id"] = n.id;
        item["fireTime"] = ToSeconds(n.fireTime);
        item["time"] = n.fireTimeText;
        item["title"] = n.title;
        item["body"] = n.text;
        item["badge"] = n.badge;
        list.push_back(std::move(item));
    }
    nlohmann::ordered_json j;
    j["notifications"] = std::move(list);
    std::string error;
    if (!Files::WriteAllText(path_, j.dump(1), &error))
        Log::Warning("Cannot save the notification schedule " + path_ + ": " + error);
}

void DesktopNotificationService::Schedule(const Notification& n) {
    pending_[n.id] = n;
    Store();
}

void DesktopNotificationService::Hide(int32_t id) {
    const auto it = shown_.find(id);
    if (it == shown_.end()) return;
    notify_notification_close(it->second, nullptr);
    g_object_unref(G_OBJECT(it->second));
    shown_.erase(it);
}

void DesktopNotificationService::Cancel(int32_t id) {
    // An id that is not pending costs no file write.
    if (pending_.erase(id) > 0) Store();
}

bool DesktopNotificationService::Show(const Notification& n) {
    if (!daemon_) return false;
    NotifyNotification* shown = notify_notification_new(n.title.c_str(), n.text.c_str(), nullptr);
    GError* error = nullptr;
    if (!notify_notification_show(shown, &error)) {
        if (!warned_) {
            warned_ = true;
            Log::Warning(std::string("Cannot show a desktop notification: ") + (error ? error->message : "unknown"));
        }
        if (error) g_error_free(error);
        g_object_unref(G_OBJECT(shown));
        return false;
    }
    // Showing an id again overwrites its pointer below, so the older reference must be released
    // first or it would leak.
    if (auto old = shown_.find(n.id); old != shown_.end()) g_object_unref(G_OBJECT(old->second));
    shown_[n.id] = shown;
    return true;
}

void DesktopNotificationService::Poll(TimePoint now, bool inFront) {
    if (inFront) return;
    bool changed = false;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // A fireTime equal to now counts as due.
        if (it->second.fireTime > now) {
            ++it;
            continue;
        }
        if (!daemon_ && !warned_) {
            warned_ = true;
            Log::Warning("No desktop notification service (D-Bus); due notifications are dropped");
        }
        Show(it->second);
        // Erased whether or not Show succeeded, so a failing service is not asked again on the
        // next Poll. erase() returns the following entry, which keeps the loop valid.
        it = pending_.erase(it);
        changed = true;
    }
    // Saved once after the loop: three due notifications cost one write.
    if (changed) Store();
}

}  // namespace engine
