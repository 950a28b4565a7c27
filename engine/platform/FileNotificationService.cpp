/*
 * Turns notification calls into JSON lines. Schedule fills a pending map and Poll takes out what
 * has fallen due; the Write overloads build the record, and Append keeps it in memory and adds it
 * to the file if there is a path.
 */
#include "engine/platform/FileNotificationService.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

FileNotificationService::FileNotificationService(std::string path) : path_(std::move(path)) {}

void FileNotificationService::Schedule(const Notification& n) {
    pending_[n.id] = n;
    Write("scheduled", n);
}

void FileNotificationService::Hide(int32_t id) { Write("hidden", id); }

void FileNotificationService::Cancel(int32_t id) {
    // The line is written even if the id was not pending, since the record is of calls made.
    pending_.erase(id);
    Write("cancelled", id);
}

void FileNotificationService::Poll(TimePoint now, bool inFront) {
    if (inFront) return;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->second.fireTime <= now) {
            Write("shown", it->second);
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
}

void FileNotificationService::Write(const std::string& event, const Notification& n) {
    // The ordered type keeps keys in insertion order, so lines have a stable layout.
    nlohmann::ordered_json j;
    j["event"] = event;
    j["id"] = n.id;
    j["time"] = n.fireTimeText;
    j["title"] = n.title;
    j["body"] = n.text;
    j["badge"] = n.badge;
    Append(j.dump());
}

void FileNotificationService::Write(const std::string& event, int32_t id) {
    nlohmann::ordered_json j;
    j["event"] = event;
    j["id"] = id;
    Append(j.dump());
}

void FileNotificationService::Append(const std::string& line) {
    lines_.push_back(line);
    if (path_.empty()) return;
    // A record of events, appended line by line: a torn last line loses one event only.
    std::ofstream out(path_, std::ios::app);
    out << line << '\n';
    // Buffered output may fail only when flushed, so this comes before the stream is tested.
    out.flush();
    if (!out && !warned_) {
        warned_ = true;
        Log::Warning("Cannot write the notification record " + path_);
    }
}

}  // namespace engine
