/*
 * Runs a GET on a detached thread and publishes the outcome through an atomic flag. Get creates
 * the request, counts it as in flight and starts Run, which fills the result, sets the flag and
 * lowers the count that WaitForIdle waits on. Offline requests skip the thread and come back
 * already finished.
 */
#include "engine/platform/HttpRequest.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/platform/HttpTransfer.h"

namespace engine {
namespace {

constexpr size_t kMaxBody = 64 * 1024;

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
    // Not thread-safe: the first request is made on the main thread.
    HttpTransfer::Prepare();
    {
        // Counted before the thread starts, so a WaitForIdle right after Get cannot miss this
        // transfer.
        std::lock_guard lock(Transfers().mutex);
        ++Transfers().count;
    }
    // The thread holds its own shared_ptr, which keeps the request alive if the caller drops
    // theirs.
    std::thread(&HttpRequest::Run, request, timeout).detach();
    return request;
}

void HttpRequest::Run(std::shared_ptr<HttpRequest> self, std::chrono::milliseconds timeout) {
    HttpTransfer::Options options;
    // A zero or negative time-out becomes 10 seconds, so the transfer stays bounded.
    options.connectTimeout = timeout.count() > 0 ? timeout : std::chrono::milliseconds(10000);
    options.totalTimeout = options.connectTimeout;
    options.maxBytes = kMaxBody;
    HttpTransfer::Outcome answer = HttpTransfer::Get(self->url_, options);
    Result r;
    r.status = answer.status;
    if (answer.kind == HttpTransfer::Outcome::Kind::Received) {
        r.received = true;
        r.body = std::move(answer.body);
    } else {
        r.error = answer.tooLarge ? "the answer is too large" : answer.error;
    }
    self->result_ = std::move(r);
    // The release store follows the write to result_ and pairs with the acquire load in IsDone(),
    // so a reader that sees true also sees the full result.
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
        // Bytes from 0x80 up would be negative in a signed char and index outside kHex. A space
        // becomes "%20" and the two UTF-8 bytes C3 A9 become "%C3%A9".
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
