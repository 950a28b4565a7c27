/*
 * Performs blocking HTTP GETs with a libcurl that is opened at run time. Prepare loads the library
 * and looks up its functions once, leaving them in a shared table whose error text doubles as the
 * readiness flag. Get checks that text, configures a handle of its own, and lets libcurl call back
 * into WriteBody for data and Progress for cancellation, then sorts the outcome into received,
 * canceled or failed.
 */
#include "engine/platform/HttpTransfer.h"

#include <curl/curl.h>

#include "engine/platform/SharedLibrary.h"

namespace engine {
namespace {

// libcurl's functions, opened by the first transfer's Prepare().
struct Curl {
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_perform) easy_perform = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    std::unique_ptr<SharedLibrary> lib;
    std::string error;  // empty once the library is open and set up
};

Curl& Api() {
    static Curl api;
    return api;
}

struct Sink {
    std::string* body;
    size_t maxBytes;
    bool tooLarge = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t bytes = size * count;
    // A body of exactly maxBytes still fits. With a limit of 65536 and 60000 bytes held, a block
    // of 16384 is refused whole and the 60000 stay in the body.
    if (sink->body->size() + bytes > sink->maxBytes) {
        sink->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    sink->body->append(data, bytes);
    return bytes;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A nonzero return makes libcurl abort the transfer.
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

}  // namespace

void HttpTransfer::Prepare() {
    // The static initializer runs once and other threads wait for it. A failure is kept as well:
    // later calls do not try again.
    static const bool prepared = [] {
        Curl& api = Api();
        auto& lib = api.lib = SharedLibrary::Open("libcurl.so.4", api.error);
        if (!lib) return false;
        const bool found = lib->Find("curl_global_init", api.global_init, api.error) &&
                           lib->Find("curl_easy_init", api.easy_init, api.error) &&
                           lib->Find("curl_easy_setopt", api.easy_setopt, api.error) &&
                           lib->Find("curl_easy_perform", api.easy_perform, api.error) &&
                           lib->Find("curl_easy_getinfo", api.easy_getinfo, api.error) &&
                           lib->Find("curl_easy_cleanup", api.easy_cleanup, api.error) &&
                           lib->Find("curl_easy_strerror", api.easy_strerror, api.error);
        if (!found) return false;
        if (api.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            api.error = "libcurl.so.4: cannot be set up";
            return false;
        }
        // Cleared last, since Get takes an empty error to mean that the function pointers can be
        // used.
        api.error.clear();
        return true;
    }();
    (void)prepared;
}

HttpTransfer::Outcome HttpTransfer::Get(const std::string& url, const Options& options) {
    Outcome out;
    Prepare();  // at once when the main thread has already done it
    const Curl& api = Api();
    if (!api.error.empty()) {
        out.error = "cannot start a transfer: " + api.error;
        return out;
    }
    CURL* curl = api.easy_init();
    if (!curl) {
        out.error = "cannot start a transfer";
        return out;
    }
    out.started = true;
    Sink sink{&out.body, options.maxBytes};
    api.easy_setopt(curl, CURLOPT_URL, url.c_str());
    api.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirect targets have their own list, so a redirect cannot lead to another scheme.
    api.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    api.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    api.easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    // Keeps libcurl from using signals for time-outs, which does not suit a process with several
    // threads.
    api.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // easy_setopt is variadic and reads a long here, so the cast is required.
    api.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
    if (options.totalTimeout.count() > 0)
        api.easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
    api.easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
    api.easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    if (options.cancel) {
        // Progress callbacks are off by default; without this line the cancel flag would not be
        // polled.
        api.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        api.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
        api.easy_setopt(curl, CURLOPT_XFERINFODATA, options.cancel);
    }
    const CURLcode code = api.easy_perform(curl);
    // Must be read before the cleanup frees the handle. An error status such as 404 still ends in
    // CURLE_OK and so counts as received.
    api.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &out.status);
    api.easy_cleanup(curl);
    out.tooLarge = sink.tooLarge;
    // The flag is tested as well as the code, so a cancel that arrives just as the transfer ends
    // is still reported as canceled.
    if ((options.cancel && options.cancel->load()) || code == CURLE_ABORTED_BY_CALLBACK) {
        out.kind = Outcome::Kind::Canceled;
    } else if (code == CURLE_OK) {
        out.kind = Outcome::Kind::Received;
    } else {
        out.kind = Outcome::Kind::Failed;
        out.error = api.easy_strerror(code);
    }
    return out;
}

}  // namespace engine
