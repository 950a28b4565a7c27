#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for tests: one answer for every
// request, served from its own thread, one connection at a time. An answer
// can be held until the test releases it. Everything is bounded: the server
// listens on loopback only, reads at most a few kilobytes per request, gives
// up on slow clients, and Stop() ends it at once.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace servicestest {

class LocalHttpServer {
public:
    struct Response {
        int status = 200;
        std::string body;
        // Wait for Release() (or Stop()) before answering.
        bool hold = false;
    };

    LocalHttpServer() = default;
    ~LocalHttpServer() { Stop(); }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // Binds an ephemeral port on 127.0.0.1; false when it cannot.
    bool Start();
    void Stop();

    std::string Url(const std::string& path = "/config.json") const;
    void SetResponse(Response response);
    void Release();

    int RequestCount() const { return requests_.load(); }
    std::vector<std::string> RequestLines() const;
    // Waits up to `limit` for the count to reach n.
    bool WaitForRequests(int n, std::chrono::milliseconds limit) const;

private:
    void Serve();
    void Handle(int client);

    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> running_{false};
    std::atomic<int> requests_{0};
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool isReleased_ = false;
    Response response_;
    std::vector<std::string> requestLines_;
};

}  // namespace servicestest
