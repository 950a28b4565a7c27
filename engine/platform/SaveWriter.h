#pragma once
// Writes saved files off the main thread.
//
// Submit hands over a file's whole new content and returns at once; a writer
// thread replaces the file with Files::WriteAllText, so a crash leaves the old
// or the new content, never a mix. Contents submitted for one path while an
// earlier one waits replace it: a burst of saves costs one write. Files are
// written in the order their first waiting content was submitted, so a
// backup submitted before its store lands first.
//
// Off (the default), Submit writes at once on the calling thread, as tests
// and tools expect. The game turns it on at start-up. Failures are logged on
// the main thread, at the next Submit, Poll or Drain. Call from the main
// thread only.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

class SaveWriter {
public:
    static SaveWriter& Get();

    // Starts or stops the writer thread; stopping writes what waits first.
    void SetEnabled(bool enabled);
    bool Enabled() const { return thread_.joinable(); }

    // False only when the write failed at once (writer off).
    bool Submit(std::string path, std::string text, std::string* error = nullptr);
    // The content a read of `path` must see: one that waits or is being
    // written, else none (the file on disk is current).
    std::optional<std::string> Pending(std::string_view path) const;
    // Forgets a waiting content (its file is about to be deleted) and waits
    // for a write of it that is under way.
    void Cancel(std::string_view path);
    // Blocks until everything submitted so far is on disk.
    void Drain();
    // Logs the failures the writer met since the last call.
    void Poll();

    uint64_t WritesDone() const;
    bool Idle() const;

    ~SaveWriter();

private:
    SaveWriter() = default;
    void Run();
    void Stop();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool sleeping_ = false;  // the writer waits on wake_ and no wake is on its way
    std::condition_variable done_;
    // Every string here is allocated and freed on the main thread: a free
    // on the writer thread takes the main thread's malloc arena lock and
    // stalls the frame's allocations (seen as 2-8 ms waits in a level change).
    // Written contents go to spent_ (room kept for kSpentSlots) for Poll to free.
    static constexpr size_t kSpentSlots = 16;
    std::vector<std::pair<std::string, std::string>> queue_;  // path, content
    std::optional<std::pair<std::string, std::string>> writing_;
    std::vector<std::pair<std::string, std::string>> spent_;
    std::vector<std::pair<std::string, std::string>> freeing_;  // main thread only
    std::deque<std::string> failures_;
    uint64_t writesDone_ = 0;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace engine
