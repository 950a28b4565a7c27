#pragma once
// One HTTP GET, sent with libcurl on a worker thread of its own and polled
// from the main thread (a timed routine checks IsDone() each frame). The
// request always ends: a connect time-out and a whole-transfer time-out
// bound it, and only http and https are followed. Dropping the last handle
// while the transfer runs lets it finish in the background and discards it.

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class HttpRequest {
public:
    struct Result {
        // False for a transfer that failed (no connection, time-out, bad link);
        // an answer with an error status still counts as received.
        bool received = false;
        long status = 0;
        std::string body;
        std::string error;
    };

    static std::shared_ptr<HttpRequest> Get(std::string url, std::chrono::milliseconds timeout);

    // Offline, every request fails at once without touching the network, so
    // headless runs log the same lines in the same order each time.
    static void SetOffline(bool offline);
    static bool IsOffline();
    static constexpr const char* OfflineError = "the network is off in this run";
    // Blocks until every transfer started so far has ended (tests that step
    // frames on a fixed clock, so game time waits for the network).
    static void WaitForIdle();

    bool IsDone() const { return done_.load(std::memory_order_acquire); }
    // Valid once IsDone() is true.
    const Result& result() const { return result_; }
    const std::string& url() const { return url_; }

    // Percent-encodes everything except the unreserved characters of RFC 3986,
    // so a value can go into a query string as it is.
    static std::string EscapeQueryValue(std::string_view value);

private:
    HttpRequest() = default;
    static void Run(std::shared_ptr<HttpRequest> self, std::chrono::milliseconds timeout);

    std::string url_;
    Result result_;
    std::atomic<bool> done_{false};
};

}  // namespace engine
