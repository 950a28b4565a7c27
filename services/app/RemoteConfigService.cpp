/*
 * Keeps two sets of parameters as text, the last one fetched and the one in use, and answers reads
 * from the set in use, then from the defaults. Fetch either answers at once or starts a worker
 * thread that downloads, parses and stores a set, which ActivateFetched later moves into use. Both
 * sets are also kept as files and read back at construction. The workers share fetched_ and
 * finished_ under mutex_; the activated set, the defaults and the request list belong to the
 * calling thread.
 */
#include "services/app/RemoteConfigService.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/HttpTransfer.h"
#include "services/app/MainThreadActionContainer.h"
#include "services/app/NumberText.h"

namespace Lumetta::RemoteConfig {
namespace {

using Json = nlohmann::json;

std::unique_ptr<RemoteConfigService>& Slot() {
    static std::unique_ptr<RemoteConfigService> instance;
    return instance;
}

// This value is saved in fetched.json and compared in later launches, so it must count from an
// epoch that stays the same between runs.
int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(engine::Clock::Now().time_since_epoch()).count();
}

// Log lines from a fetch thread are written on the main thread.
void LogLater(std::string text) {
    MainThreadActionContainer::AddAction([text = std::move(text)] { engine::Log::Warning(text); });
}

// Parameters as the service keeps them: every value as text.
std::optional<std::map<std::string, std::string>> ParseDocument(const std::string& text) {
    Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return std::nullopt;
    std::map<std::string, std::string> parameters;
    for (auto it = document.begin(); it != document.end(); ++it) {
        const Json& v = it.value();
        // A null is left out, so its key falls back to the default. Strings are stored bare and
        // other types as their JSON text, so a nested object stays readable for GetJson.
        if (v.is_null()) continue;
        parameters[it.key()] = v.is_string() ? v.get<std::string>() : v.dump();
    }
    return parameters;
}

std::map<std::string, std::string> ReadParameters(const Json& object) {
    std::map<std::string, std::string> out;
    if (!object.is_object()) return out;
    for (auto it = object.begin(); it != object.end(); ++it)
        if (it.value().is_string()) out[it.key()] = it.value().get<std::string>();
    return out;
}

}  // namespace

// ---- values -----------------------------------------------------------------------------

bool RemoteConfigService::ConfigValue::BooleanValue() const {
    std::string lower = text;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const std::set<std::string> truths{"1", "true", "t", "yes", "y", "on"};
    return truths.contains(lower);
}

// Tries a whole number first, so large values keep all their digits. Failing that, a decimal is
// cut toward zero: 3.7 gives 3. The limit of 9.2e18 lies just under the int64 maximum of about
// 9.223e18 and keeps the cast defined; other text gives 0.
int64_t RemoteConfigService::ConfigValue::LongValue() const {
    if (std::optional<int64_t> v = NumberText::ParseInt64(text)) return *v;
    if (std::optional<double> d = NumberText::ParseDouble(text); d && std::isfinite(*d) && std::fabs(*d) < 9.2e18)
        return static_cast<int64_t>(*d);
    return 0;
}

double RemoteConfigService::ConfigValue::DoubleValue() const { return NumberText::ParseDouble(text).value_or(0.0); }

// ---- the service --------------------------------------------------------------------------

RemoteConfigService& RemoteConfigService::Instance() {
    if (!Slot()) Slot() = std::make_unique<RemoteConfigService>();
    return *Slot();
}

void RemoteConfigService::ResetInstance() { Slot().reset(); }

RemoteConfigService::RemoteConfigService() : dataFolder_(engine::DataFolder::Path()) { Load(); }

RemoteConfigService::~RemoteConfigService() {
    // All requests are cancelled before the first join, so the transfers wind down side by side.
    // The threads use this object's members and must end before those go.
    for (auto& request : requests_) request->cancel = true;
    WaitForIdle();
}

std::string RemoteConfigService::FilePath(const char* name) const {
    return engine::Files::Combine(engine::Files::Combine(dataFolder_, Folder), name);
}

void RemoteConfigService::Load() {
    if (std::optional<std::string> text = engine::Files::ReadAllText(FilePath("activated.json"))) {
        Json document = Json::parse(*text, nullptr, false);
        if (!document.is_discarded()) activated_ = ReadParameters(document.value("parameters", Json::object()));
        else engine::Log::Warning("RemoteConfig: the activated set does not read; starting from the defaults");
    }
    if (std::optional<std::string> text = engine::Files::ReadAllText(FilePath("fetched.json"))) {
        Json document = Json::parse(*text, nullptr, false);
        if (!document.is_discarded() && document.is_object()) {
            Fetched fetched;
            fetched.fetchTimeMs = document.value("fetchTimeMs", int64_t{0});
            fetched.activated = document.value("activated", false);
            fetched.parameters = ReadParameters(document.value("parameters", Json::object()));
            fetched_ = std::move(fetched);
        }
    }
}

// Takes no lock itself: its callers, Run and ActivateFetched, already hold mutex_.
void RemoteConfigService::WriteFetched(const Fetched& fetched) {
    Json parameters = Json::object();
    for (const auto& [k, v] : fetched.parameters) parameters[k] = v;
    const Json document = {
        {"fetchTimeMs", fetched.fetchTimeMs}, {"activated", fetched.activated}, {"parameters", parameters}};
    engine::Files::CreateDirectory(engine::Files::Combine(dataFolder_, Folder));
    engine::Files::WriteAllText(FilePath("fetched.json"), document.dump());
}

RemoteConfigService::RequestId RemoteConfigService::Fetch(std::chrono::milliseconds cacheExpiration, FetchDone done,
                                                          std::chrono::milliseconds transferLimit) {
    JoinFinished();
    const RequestId id = nextId_++;
    {
        std::lock_guard lock(mutex_);
        // With a lifetime of 12 hours, 43,200,000 ms, a set fetched 3 hours ago is 10,800,000 ms
        // old and is answered without a transfer. Zero skips the cache. done runs here with mutex_
        // held, so it must not call back into methods that take that lock.
        if (fetched_ && cacheExpiration.count() > 0 && NowMs() - fetched_->fetchTimeMs < cacheExpiration.count()) {
            if (done) done(TaskStatus::RanToCompletion);
            return id;
        }
    }
    // Having no address counts as success, so the launch fetch still ends as Fetched and the
    // defaults answer.
    if (url_.empty()) {
        if (!reportedNoUrl_) engine::Log::Info("RemoteConfig: no remote address is set; the defaults answer");
        reportedNoUrl_ = true;
        if (done) done(TaskStatus::RanToCompletion);
        return id;
    }
    // Not thread-safe: done on the main thread, before any fetch thread.
    engine::HttpTransfer::Prepare();
    auto request = std::make_unique<Request>();
    request->id = id;
    Request* raw = request.get();
    requests_.push_back(std::move(request));
    // The thread gets its own copy of the address. The raw pointer stays valid when the vector
    // grows, because the vector holds pointers and the Request itself does not move.
    raw->worker = std::thread(&RemoteConfigService::Run, this, raw, url_, transferLimit, std::move(done));
    return id;
}

void RemoteConfigService::Run(Request* request, std::string url, std::chrono::milliseconds limit, FetchDone done) {
    // Faulted is the starting value, so a transfer that did not start, an HTTP status outside 200
    // to 299 and a document that does not parse all end as failures and leave the earlier set in
    // place.
    TaskStatus status = TaskStatus::Faulted;
    engine::HttpTransfer::Options options;
    options.totalTimeout = limit;
    options.maxBytes = MaxDocumentBytes;
    options.cancel = &request->cancel;
    using Kind = engine::HttpTransfer::Outcome::Kind;
    const engine::HttpTransfer::Outcome answer = engine::HttpTransfer::Get(url, options);
    if (answer.started) {
        ++requestCount_;
        if (answer.kind == Kind::Canceled) {
            status = TaskStatus::Canceled;
        } else if (answer.kind == Kind::Failed) {
            LogLater(std::string("RemoteConfig: fetch failed: ") +
                     (answer.tooLarge ? "the document is too large" : answer.error));
        } else if (answer.status < 200 || answer.status >= 300) {
            LogLater("RemoteConfig: fetch failed: HTTP " + std::to_string(answer.status));
        } else if (std::optional<std::map<std::string, std::string>> parameters = ParseDocument(answer.body)) {
            std::lock_guard lock(mutex_);
            Fetched fetched;
            fetched.fetchTimeMs = NowMs();
            fetched.parameters = std::move(*parameters);
            WriteFetched(fetched);
            fetched_ = std::move(fetched);
            status = TaskStatus::RanToCompletion;
        } else {
            LogLater("RemoteConfig: fetch failed: the document is not a JSON object");
        }
    }
    // Comes after the set is stored, so an activation that follows finds the new data. The id is
    // listed last, because JoinFinished destroys the Request once it is listed and the thread has
    // been joined.
    if (done) done(status);
    std::lock_guard lock(mutex_);
    finished_.push_back(request->id);
}

void RemoteConfigService::Cancel(RequestId id) {
    for (auto& request : requests_)
        if (request->id == id) request->cancel = true;
}

void RemoteConfigService::JoinFinished() {
    std::vector<RequestId> finished;
    {
        // The list is taken over under the lock and the joins happen without it, so other workers
        // can still store their results.
        std::lock_guard lock(mutex_);
        finished.swap(finished_);
    }
    for (RequestId id : finished) {
        auto it = std::find_if(requests_.begin(), requests_.end(), [&](const auto& r) { return r->id == id; });
        if (it == requests_.end()) continue;
        if ((*it)->worker.joinable()) (*it)->worker.join();
        requests_.erase(it);
    }
}

void RemoteConfigService::WaitForIdle() {
    for (auto& request : requests_)
        if (request->worker.joinable()) request->worker.join();
    requests_.clear();
    std::lock_guard lock(mutex_);
    finished_.clear();
}

bool RemoteConfigService::ActivateFetched() {
    std::lock_guard lock(mutex_);
    // The flag is saved with the set, so after a restart the same set does not count as new.
    // Activation replaces the old set whole: a key the new one lacks falls back to the default.
    if (!fetched_ || fetched_->activated) return false;
    activated_ = fetched_->parameters;
    fetched_->activated = true;
    Json parameters = Json::object();
    for (const auto& [k, v] : activated_) parameters[k] = v;
    engine::Files::CreateDirectory(engine::Files::Combine(dataFolder_, Folder));
    engine::Files::WriteAllText(FilePath("activated.json"), Json{{"parameters", parameters}}.dump());
    // The flag is written after the active set. If the process ends between the two writes, the
    // next run activates the same set again and loses nothing.
    WriteFetched(*fetched_);
    return true;
}

std::vector<std::string> RemoteConfigService::Keys() const {
    std::set<std::string> keys;
    for (const auto& [k, v] : activated_) keys.insert(k);
    for (const auto& [k, v] : defaults_) keys.insert(k);
    return {keys.begin(), keys.end()};
}

bool RemoteConfigService::ContainsKey(const std::string& key) const {
    return activated_.contains(key) || defaults_.contains(key);
}

// An unknown key gives an empty value, so callers that need to tell it from an empty text ask
// ContainsKey first.
RemoteConfigService::ConfigValue RemoteConfigService::GetValue(const std::string& key) const {
    if (auto it = activated_.find(key); it != activated_.end()) return {it->second};
    if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second};
    return {};
}

}  // namespace Lumetta::RemoteConfig
