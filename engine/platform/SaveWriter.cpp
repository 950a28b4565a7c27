#include "engine/platform/SaveWriter.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

#include <filesystem>

namespace engine {

SaveWriter& SaveWriter::Get() {
    static SaveWriter writer;
    return writer;
}

// At exit the log may already be gone: what waits is written, failures are dropped.
SaveWriter::~SaveWriter() { Stop(); }

void SaveWriter::SetEnabled(bool enabled) {
    if (enabled == Enabled()) return;
    if (enabled) {
        std::lock_guard lock(mutex_);
        stop_ = false;
        thread_ = std::thread([this] { Run(); });
        return;
    }
    Stop();
    Poll();
}

void SaveWriter::Stop() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

bool SaveWriter::Submit(std::string path, std::string text, std::string* error) {
    if (!Enabled()) {
        std::string reason;
        const bool ok = Files::WriteAllText(path, text, &reason);
        if (!ok && error) *error = reason;
        return ok;
    }
    Poll();
    {
        std::lock_guard lock(mutex_);
        bool replaced = false;
        for (auto& [waiting, content] : queue_)
            if (waiting == path) {
                content = std::move(text);
                replaced = true;
                break;
            }
        if (!replaced) queue_.emplace_back(std::move(path), std::move(text));
    }
    wake_.notify_one();
    return true;
}

std::optional<std::string> SaveWriter::Pending(std::string_view path) const {
    std::lock_guard lock(mutex_);
    for (const auto& [waiting, content] : queue_)
        if (waiting == path) return content;
    if (writing_ && writing_->first == path) return writing_->second;
    return std::nullopt;
}

void SaveWriter::Cancel(std::string_view path) {
    std::unique_lock lock(mutex_);
    for (auto it = queue_.begin(); it != queue_.end(); ++it)
        if (it->first == path) {
            queue_.erase(it);
            break;
        }
    done_.wait(lock, [&] { return !writing_ || writing_->first != path; });
}

void SaveWriter::Drain() {
    {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] { return (queue_.empty() && !writing_) || !thread_.joinable(); });
    }
    Poll();
}

void SaveWriter::Poll() {
    // Called every frame: a std::deque allocates even when empty, so none is
    // made unless a write failed.
    {
        std::lock_guard lock(mutex_);
        if (failures_.empty()) return;
    }
    std::deque<std::string> failures;
    {
        std::lock_guard lock(mutex_);
        failures.swap(failures_);
    }
    for (const std::string& failure : failures) Log::Error("Save failed: " + failure);
}

uint64_t SaveWriter::WritesDone() const {
    std::lock_guard lock(mutex_);
    return writesDone_;
}

bool SaveWriter::Idle() const {
    std::lock_guard lock(mutex_);
    return queue_.empty() && !writing_;
}

void SaveWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) break;  // stopping with nothing left to write
        writing_ = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        std::string error;
        // A folder removed while the game runs is made again, as a write on the spot does.
        const std::string folder = std::filesystem::path(writing_->first).parent_path().string();
        const bool ok = (folder.empty() || Files::CreateDirectory(folder, &error)) &&
                        Files::WriteAllText(writing_->first, writing_->second, &error);
        lock.lock();
        if (ok) ++writesDone_;
        else failures_.push_back(error);
        writing_.reset();
        done_.notify_all();
    }
    done_.notify_all();
}

}  // namespace engine
