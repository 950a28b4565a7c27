#include "engine/platform/HttpRequest.h"

#include <curl/curl.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace engine {
namespace {

constexpr size_t kMaxBody = 64 * 1024;

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    const size_t n = size * count;
    if (body->size() + n > kMaxBody) return 0;  // ends the transfer with a write error
    body->append(data, n);
    return n;
}

std::atomic<bool> g_offline{false};

// Transfers still running on their threads.
struct InFlight {
    std::mutex mutex;
    std::condition_variable ended;
    int count = 0;
};
InFlight& Transfers() {
    static auto* transfers = new InFlight();  // detached threads may end after static destruction
    return *transfers;
}

void EnsureCurl() {
    // Not thread-safe in libcurl: the first request is made on the main thread.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

}  // namespace

void HttpRequest::SetOffline(bool offline) { g_offline.store(offline); }
bool HttpRequest::IsOffline() { return g_offline.load(); }

std::shared_ptr<HttpRequest> HttpRequest::Get(std::string url, std::chrono::milliseconds timeout) {
    std::shared_ptr<HttpRequest> request(new HttpRequest());
    request->url_ = std::move(url);
    if (IsOffline()) {
        request->result_.error = OfflineError;
        request->done_.store(true, std::memory_order_release);
        return request;
    }
    EnsureCurl();
    {
        std::lock_guard lock(Transfers().mutex);
        ++Transfers().count;
    }
    std::thread(&HttpRequest::Run, request, timeout).detach();
    return request;
}

void HttpRequest::Run(std::shared_ptr<HttpRequest> self, std::chrono::milliseconds timeout) {
    Result r;
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "cannot start a transfer";
    } else {
        const long limit = static_cast<long>(timeout.count() > 0 ? timeout.count() : 10000);
        curl_easy_setopt(curl, CURLOPT_URL, self->url_.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limit);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limit);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &r.body);
        const CURLcode code = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
        curl_easy_cleanup(curl);
        if (code == CURLE_OK) {
            r.received = true;
        } else {
            r.error = code == CURLE_WRITE_ERROR ? "the answer is too large" : curl_easy_strerror(code);
            r.body.clear();
        }
    }
    self->result_ = std::move(r);
    self->done_.store(true, std::memory_order_release);
    InFlight& transfers = Transfers();
    std::lock_guard lock(transfers.mutex);
    if (--transfers.count == 0) transfers.ended.notify_all();
}

void HttpRequest::WaitForIdle() {
    InFlight& transfers = Transfers();
    std::unique_lock lock(transfers.mutex);
    transfers.ended.wait(lock, [&] { return transfers.count == 0; });
}

std::string HttpRequest::EscapeQueryValue(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (const char ch : value) {
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

}  // namespace engine
