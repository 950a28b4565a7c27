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
        spent_.reserve(kSpentSlots);
        freeing_.reserve(kSpentSlots);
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
    bool wake = false;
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
        // Only a sleeping writer is woken, once: signalling a condition whose
        // earlier wake the writer has not yet taken blocks the caller until
        // the writer thread gets a core (up to 8 ms seen under load).
        wake = sleeping_;
        sleeping_ = false;
    }
    if (wake) wake_.notify_one();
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
    bool failed = false;
    {
        std::lock_guard lock(mutex_);
        spent_.swap(freeing_);
        failed = !failures_.empty();
    }
    freeing_.clear();  // the written contents, freed here on the main thread
    if (!failed) return;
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
        while (!stop_ && queue_.empty()) {
            sleeping_ = true;
            wake_.wait(lock);
        }
        sleeping_ = false;
        if (queue_.empty()) break;  // stopping with nothing left to write
        writing_ = std::move(queue_.front());
        queue_.erase(queue_.begin());
        lock.unlock();
        std::string error;
        // A folder removed while the game runs is made again, as a write on the spot does.
        const std::string folder = std::filesystem::path(writing_->first).parent_path().string();
        const bool ok = (folder.empty() || Files::CreateDirectory(folder, &error)) &&
                        Files::WriteAllText(writing_->first, writing_->second, &error);
        lock.lock();
        if (ok) ++writesDone_;
        else failures_.push_back(error);
        if (spent_.size() < spent_.capacity()) spent_.push_back(std::move(*writing_));
        writing_.reset();
        done_.notify_all();
    }
    done_.notify_all();
}

}  // namespace engine
