#pragma once
// One blocking HTTP GET through libcurl, for a caller that runs it on a
// worker thread of its own. Only http and https are followed (at most three
// redirects), so an address cannot read local files or reach other
// protocols. Prepare() must have run once on the main thread first.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>

namespace engine {

class HttpTransfer {
public:
    struct Options {
        std::chrono::milliseconds connectTimeout{15000};
        // Zero: the transfer as a whole has no limit.
        std::chrono::milliseconds totalTimeout{0};
        size_t maxBytes = 64 * 1024;
        // Read while the transfer runs; true ends it as canceled.
        const std::atomic<bool>* cancel = nullptr;
    };

    struct Outcome {
        enum class Kind { Received, Canceled, Failed };
        Kind kind = Kind::Failed;
        // False when no transfer could be set up at all.
        bool started = false;
        // Set for a received answer; an error status still counts as received.
        long status = 0;
        bool tooLarge = false;
        std::string body;
        std::string error;
    };

    // Library set-up that is not thread-safe; repeated calls do nothing.
    static void Prepare();
    static Outcome Get(const std::string& url, const Options& options);
};

}  // namespace engine
