#pragma once
// Desktop stand-in for the Firebase Remote Config service: the published
// parameter set is a JSON document (an object of parameters, each a text,
// number, bool or JSON value) fetched over HTTP or HTTPS with libcurl from the
// address in the settings; with no address there is no remote and only the
// defaults answer. The fetched and the activated sets are kept in the data
// folder ("RemoteConfig/fetched.json", "RemoteConfig/activated.json"), each
// written atomically; a fetched set younger than the cache lifetime is reused
// without a request.
//
// A fetch runs on a thread of its own and ends, like the service's task,
// cancelled, faulted or completed, on that thread. Everything else is main
// thread only.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Lumetta::RemoteConfig {

class RemoteConfigService {
public:
    enum class TaskStatus { RanToCompletion, Canceled, Faulted };
    using FetchDone = std::function<void(TaskStatus)>;
    using RequestId = uint64_t;

    static constexpr const char* Folder = "RemoteConfig";
    static constexpr size_t MaxDocumentBytes = 1024 * 1024;

    struct ConfigValue {
        std::string text;
        // "1", "true", "t", "yes", "y", "on" in any case.
        bool BooleanValue() const;
        // An integer, or a real cut to its whole part; 0 for anything else.
        int64_t LongValue() const;
        double DoubleValue() const;
        const std::string& StringValue() const { return text; }
    };

    static RemoteConfigService& Instance();
    // Cancels and waits for fetches in flight, then forgets the instance.
    static void ResetInstance();

    RemoteConfigService();
    ~RemoteConfigService();
    RemoteConfigService(const RemoteConfigService&) = delete;
    RemoteConfigService& operator=(const RemoteConfigService&) = delete;

    void SetUrl(std::string url) { url_ = std::move(url); }
    const std::string& url() const { return url_; }
    void SetDefaults(std::map<std::string, std::string> defaults) { defaults_ = std::move(defaults); }
    void SetDeveloperMode(bool on) { developerMode_ = on; }
    bool developerMode() const { return developerMode_; }

    // `done` runs once on the fetch's thread, or at once when nothing needs
    // fetching (a young enough set, no address).
    RequestId Fetch(std::chrono::milliseconds cacheExpiration, FetchDone done,
                    std::chrono::milliseconds transferLimit = std::chrono::milliseconds::zero());
    // Stops the transfer; its fetch ends cancelled.
    void Cancel(RequestId id);

    // Makes the last fetched set the active one; false when there is nothing new.
    bool ActivateFetched();

    // The activated set and the defaults.
    std::vector<std::string> Keys() const;
    bool ContainsKey(const std::string& key) const;
    ConfigValue GetValue(const std::string& key) const;

    // Requests sent over the network this run (tests).
    int requestCount() const { return requestCount_.load(); }
    // Waits for every fetch thread to end (tests, shutdown).
    void WaitForIdle();

private:
    struct Fetched {
        int64_t fetchTimeMs = 0;
        bool activated = false;
        std::map<std::string, std::string> parameters;
    };
    struct Request {
        RequestId id = 0;
        std::atomic<bool> cancel{false};
        std::thread worker;
    };

    void Load();
    void Run(Request* request, std::string url, std::chrono::milliseconds limit, FetchDone done);
    std::string FilePath(const char* name) const;
    void WriteFetched(const Fetched& fetched);
    void JoinFinished();

    std::string url_;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> activated_;
    bool developerMode_ = false;
    std::string dataFolder_;

    mutable std::mutex mutex_;  // guards fetched_ and the files
    std::optional<Fetched> fetched_;

    std::vector<std::unique_ptr<Request>> requests_;
    std::vector<RequestId> finished_;  // under mutex_
    RequestId nextId_ = 1;
    std::atomic<int> requestCount_{0};
    bool reportedNoUrl_ = false;
};

}  // namespace Lumetta::RemoteConfig
