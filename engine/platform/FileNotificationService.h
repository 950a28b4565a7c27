#pragma once
// The notification back end of headless runs and tests: nothing reaches the
// desktop; every scheduled, shown, hidden and cancelled notification becomes
// one JSON line in a file (when a path is given) and in memory, so tests and
// reviewers can read exactly what a phone would have been asked to do.
//
//   {"event":"scheduled","id":1000000001,"time":"01/02/2026 12:00:00","title":"Hi","body":"Tap to play!","badge":0}

#include <map>
#include <string>
#include <vector>

#include "engine/platform/LocalNotificationService.h"

namespace engine {

class FileNotificationService final : public LocalNotificationService {
public:
    // An empty path keeps the lines in memory only.
    explicit FileNotificationService(std::string path);

    void Schedule(const Notification& notification) override;
    void Hide(int32_t id) override;
    void Cancel(int32_t id) override;
    void Poll(TimePoint now, bool inFront) override;

    // The lines written so far, oldest first.
    const std::vector<std::string>& Lines() const { return lines_; }
    // Scheduled and neither shown nor cancelled, by id.
    const std::map<int32_t, Notification>& Pending() const { return pending_; }

private:
    void Write(const std::string& event, const Notification& n);
    void Write(const std::string& event, int32_t id);
    void Append(const std::string& line);

    std::string path_;
    std::vector<std::string> lines_;
    std::map<int32_t, Notification> pending_;
    bool warned_ = false;
};

}  // namespace engine
