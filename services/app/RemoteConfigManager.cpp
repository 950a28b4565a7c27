/*
 * Pushes the settings into RemoteConfigService, asks it for the published set, activates what
 * arrived and answers typed reads by key. A fetch goes through Fetch, which waits for
 * ReadyToFetch, to StartFetch, where the service's answer and a timer race to decide one shared
 * Pending. Activation switches the service to the fetched set and then refreshes the registered
 * bindings. Init has to run before the first fetch, because it gives the service its address and
 * defaults. The launch fetch for A/B tests adds a small state machine, so listeners can join
 * before or after the result.
 */
#include "services/app/RemoteConfigManager.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "services/app/AnalyticsServices.h"
#include "services/app/ApplicationStatusDetector.h"
#include "services/app/ConsentGate.h"
#include "services/app/FirebaseInstanceId.h"
#include "services/app/MainThreadActionContainer.h"
#include "services/app/RemoteConfigService.h"
#include "services/app/SecretText.h"
#include "services/app/SensitiveResion.h"
#include "services/app/TimedRoutines.h"

namespace Lumetta::RemoteConfig {
namespace {

using Status = RemoteConfigService::TaskStatus;

RemoteConfigManager::Error ErrorOf(Status status) {
    switch (status) {
        case Status::Canceled: return RemoteConfigManager::Error::Canceled;
        case Status::Faulted: return RemoteConfigManager::Error::Faulted;
        case Status::RanToCompletion: return RemoteConfigManager::Error::None;
    }
    return RemoteConfigManager::Error::Faulted;
}

// Analytics has started and the player's data may leave the device.
bool ReadyToFetch() {
    return Analytics::AnalyticsServices::Instance().IsFirebaseAnalyticsInited() && Consent::ConsentGate::IsAllowed();
}

double Now() { return engine::Time::timeAsDouble(); }

// One request's outcome, decided once on the main thread.
struct Pending {
    // Set by whichever comes first, the service's answer or the timer; the later one sees it and
    // leaves, so the caller hears one result. Both set it in main-thread actions, so it needs no
    // lock.
    bool done = false;
    RemoteConfigService::RequestId id = 0;
};

}  // namespace

void RemoteConfigManager::Fields(engine::FieldVisitor& v) {
    v("cacheExpiration", cacheExpiration);
    v("timeout", timeout);
    v("isABTesting", isABTesting);
    v("usesInGoogleSensitiveRegion", usesInGoogleSensitiveRegion);
    v("defaults", defaults);
    v("remoteConfigUrl", remoteConfigUrl);
}

// Builds the full set of defaults on each call. When two entries share a key the later one wins,
// since the map is filled in list order.
void RemoteConfigManager::ApplySettingsToService() {
    RemoteConfigService& service = RemoteConfigService::Instance();
    service.SetUrl(remoteConfigUrl);
    std::map<std::string, std::string> values;
    for (const DefaultValue& d : defaults) values[d.key] = d.value;
    service.SetDefaults(std::move(values));
}

// The guard keeps the quit handler and the token timer from being registered twice.
void RemoteConfigManager::Init() {
    if (isInitialized) return;
    isInitialized = true;
    fetchStateForABTest = FetchStateForABTest::Idle;
    ApplySettingsToService();
    if (engine::Application::isDevelopmentBuild()) {
        RemoteConfigService::Instance().SetDeveloperMode(true);
        if (!engine::Application::isEditor())
            TimedRoutines::DoAfterSecondsRealtime(ApplicationStatusDetector::Instance(), TokenDelaySeconds,
                                                  [] { RemoteConfigManager::Instance()->GetFirebaseToken(nullptr); });
    }
    // Activating at quit saves a set that was fetched but not yet used as the active one, so the
    // next launch starts with it.
    if (ApplicationStatusDetector* detector = ApplicationStatusDetector::Instance())
        detector->OnQuit.Add([] { RemoteConfigManager::Instance()->ActivateFetched(); });
}

ConfigTimeSpan RemoteConfigManager::GetCacheExpiration() const {
    return engine::Application::isDevelopmentBuild() ? ConfigTimeSpan::Zero() : cacheExpiration;
}

// ---- fetch ----------------------------------------------------------------------------------

void RemoteConfigManager::FetchAsync(Fetched fetched) { Fetch(GetCacheExpiration(), timeout, std::move(fetched)); }

void RemoteConfigManager::FetchAsync(ConfigTimeSpan cacheLifetime, Fetched fetched) {
    Fetch(cacheLifetime, timeout, std::move(fetched));
}

void RemoteConfigManager::FetchAsync(ConfigTimeSpan cacheLifetime, ConfigTimeSpan fetchTimeout, Fetched fetched) {
    Fetch(cacheLifetime, fetchTimeout, std::move(fetched));
}

// Every public fetch ends up here. Without a callback nothing is fetched, not even to fill the
// cache. If this object is gone when the wait ends, the callback is not called.
void RemoteConfigManager::Fetch(ConfigTimeSpan cacheLifetime, ConfigTimeSpan fetchTimeout, Fetched fetched) {
    if (!fetched) return;
    // With usesInGoogleSensitiveRegion at its default of true the region is not asked for. A
    // refusal calls back before Fetch returns, so callers must be ready for a synchronous answer.
    if (!usesInGoogleSensitiveRegion && Consent::SensitiveResion::IsInGoogleSensitiveRegion()) {
        fetched(Error::SensitiveRegion);
        return;
    }
    // GetCacheExpiration serves callers that pass no lifetime; the test here makes development
    // builds skip the cache for an explicit lifetime too.
    const std::chrono::milliseconds lifetime =
        engine::Application::isDevelopmentBuild() ? std::chrono::milliseconds::zero() : cacheLifetime.ToTimeSpan();
    const float seconds = fetchTimeout.ToTotalSeconds();
    ApplicationStatusDetector* owner = ApplicationStatusDetector::Instance();
    // The wait may outlive this settings object (unloaded by tests and tools).
    engine::Ref<RemoteConfigManager> self(this);
    // A time-out of zero or less means no limit: the wait goes on until analytics and consent are
    // both there, and the infinite deadline tells StartFetch to start no timer.
    if (seconds <= 0.0f) {
        TimedRoutines::DoAfterFlagActivated(owner, ReadyToFetch, [self, lifetime, fetchTimeout, fetched] {
            if (self) self->StartFetch(lifetime, std::numeric_limits<double>::infinity(), fetchTimeout, fetched);
        });
        return;
    }
    // One deadline covers both the wait and the transfer. With the default of 30 seconds, if
    // consent comes after 12 seconds the transfer has 18 left before the caller is told Timeout.
    const double deadline = Now() + seconds;
    TimedRoutines::DoAfterFlagActivated(
        owner, ReadyToFetch,
        [self, lifetime, deadline, fetchTimeout, fetched](bool ready) {
            if (!self) return;
            if (!ready || Now() > deadline) {
                fetched(Error::Timeout);
                return;
            }
            self->StartFetch(lifetime, deadline, fetchTimeout, fetched);
        },
        seconds);
}

void RemoteConfigManager::StartFetch(std::chrono::milliseconds cacheLifetime, double deadline,
                                     ConfigTimeSpan fetchTimeout, Fetched fetched) {
    // Shared by the two closures, since either may still be waiting after the other has reported
    // and this method has returned.
    auto pending = std::make_shared<Pending>();
    const bool limited = deadline != std::numeric_limits<double>::infinity();
    // The transfer itself never outlives the time-out by much, on the wall clock.
    const std::chrono::milliseconds transferLimit =
        limited ? fetchTimeout.ToTimeSpan() + std::chrono::seconds(1) : std::chrono::milliseconds::zero();
    pending->id = RemoteConfigService::Instance().Fetch(
        cacheLifetime,
        [pending, fetched, deadline](Status status) {
            // The service's thread: the result is decided on the main thread.
            MainThreadActionContainer::AddAction([pending, fetched, deadline, status] {
                if (pending->done) return;
                pending->done = true;
                // An answer that gets here after the deadline is reported as Timeout even if the
                // transfer worked. The service has stored the set by then, so a later
                // ActivateFetched can still use it.
                fetched(Now() > deadline ? Error::Timeout : ErrorOf(status));
            });
        },
        transferLimit);
    if (!limited || pending->done) return;
    TimedRoutines::DoAfterSeconds(ApplicationStatusDetector::Instance(), static_cast<float>(deadline - Now()),
                                  [pending, fetched] {
                                      MainThreadActionContainer::AddAction([pending, fetched] {
                                          if (pending->done) return;
                                          // done is set before Cancel, so the status the stopped
                                          // transfer still sends is dropped and the caller keeps
                                          // the Timeout.
                                          pending->done = true;
                                          if (RemoteConfigService* service = &RemoteConfigService::Instance())
                                              service->Cancel(pending->id);
                                          fetched(Error::Timeout);
                                      });
                                  });
}

void RemoteConfigManager::FetchAsyncAndActivateFetched(Activated activated) {
    FetchAsyncAndActivateFetched(GetCacheExpiration(), timeout, std::move(activated));
}

void RemoteConfigManager::FetchAsyncAndActivateFetched(ConfigTimeSpan cacheLifetime, Activated activated) {
    FetchAsyncAndActivateFetched(cacheLifetime, timeout, std::move(activated));
}

void RemoteConfigManager::FetchAsyncAndActivateFetched(ConfigTimeSpan cacheLifetime, ConfigTimeSpan fetchTimeout,
                                                       Activated activated) {
    engine::Ref<RemoteConfigManager> self(this);
    // The error is not looked at: activation runs after a failed fetch too, and may take up a set
    // fetched earlier but not yet activated. So true means a set was activated, not that this
    // fetch succeeded.
    Fetch(cacheLifetime, fetchTimeout, [self, activated = std::move(activated)](Error) {
        if (!self) return;
        const bool result = self->ActivateFetched();
        if (activated) activated(result);
    });
}

bool RemoteConfigManager::ActivateFetched() {
    // The service has to switch first, because the bindings read their values through it. They are
    // refreshed even when nothing new was activated.
    const bool activated = RemoteConfigService::Instance().ActivateFetched();
    for (auto& [key, binding] : remoteConfigBindings) binding->UpdateValue();
    return activated;
}

// ---- the launch fetch --------------------------------------------------------------------------

void RemoteConfigManager::FetchAsyncAndActivateForABTest() { FetchAsyncAndActivateForABTest(GetCacheExpiration()); }

void RemoteConfigManager::FetchAsyncAndActivateForABTest(ConfigTimeSpan cacheLifetime) {
    // Fetching, Fetched and Error all block another run, so a failed launch fetch is not repeated
    // by calling this again.
    if (!isABTesting || fetchStateForABTest != FetchStateForABTest::Idle) return;
    fetchStateForABTest = FetchStateForABTest::Fetching;
    engine::Ref<RemoteConfigManager> self(this);
    Fetch(cacheLifetime, timeout, [self](Error error) {
        RemoteConfigManager* manager = self.get();
        if (!manager) return;
        // State and error are set before the event is posted. A listener added in between finds
        // the finished state and gets its own action without joining the event, so it is not told
        // twice.
        if (error != Error::None) {
            manager->errorOnFetchedForABTest = error;
            manager->fetchStateForABTest = FetchStateForABTest::Error;
        } else {
            manager->fetchStateForABTest = FetchStateForABTest::Fetched;
            manager->ActivateFetched();
        }
        MainThreadActionContainer::AddAction([self, error] {
            if (self) self->onFetchedForABTest.Invoke(error);
        });
    });
}

// Both actions are required; with either one empty an error is logged and nothing is registered. A
// listener added while the state is Idle waits until the launch fetch is started and over, which
// does not happen while isABTesting is false.
void RemoteConfigManager::AddFetchedForABTestEventListener(std::function<void()> onSuccess,
                                                           std::function<void(Error)> onFailure) {
    if (!onSuccess || !onFailure) {
        engine::Log::Error("Actions must not be null.");
        return;
    }
    if (fetchStateForABTest == FetchStateForABTest::Fetched) {
        MainThreadActionContainer::AddAction(std::move(onSuccess));
        return;
    }
    if (fetchStateForABTest == FetchStateForABTest::Error) {
        MainThreadActionContainer::AddAction([onFailure = std::move(onFailure), error = errorOnFetchedForABTest] {
            onFailure(error);
        });
        return;
    }
    onFetchedForABTest.Add([onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](Error error) {
        if (error == Error::None) onSuccess();
        else onFailure(error);
    });
}

// ---- reads --------------------------------------------------------------------------------------

void RemoteConfigManager::WarnMissing(const std::string& key) const {
    engine::Log::Warning("FirebaseRemoteConfig does not contains key: " + key);
}

bool RemoteConfigManager::ContainsKey(const std::string& key) const {
    return RemoteConfigService::Instance().ContainsKey(key);
}

// The given default answers only when neither the activated set nor the service's defaults hold
// the key. Text that is present but unreadable gives false here, and 0 in the number reads, not
// defaultValue.
bool RemoteConfigManager::GetBool(const std::string& key, bool defaultValue) {
    if (!ContainsKey(key)) {
        WarnMissing(key);
        return defaultValue;
    }
    return RemoteConfigService::Instance().GetValue(key).BooleanValue();
}

int64_t RemoteConfigManager::GetLong(const std::string& key, int64_t defaultValue) {
    if (!ContainsKey(key)) {
        WarnMissing(key);
        return defaultValue;
    }
    return RemoteConfigService::Instance().GetValue(key).LongValue();
}

int32_t RemoteConfigManager::GetInt(const std::string& key, int32_t defaultValue) {
    if (!ContainsKey(key)) {
        WarnMissing(key);
        return defaultValue;
    }
    return static_cast<int32_t>(RemoteConfigService::Instance().GetValue(key).LongValue());
}

double RemoteConfigManager::GetDouble(const std::string& key, double defaultValue) {
    if (!ContainsKey(key)) {
        WarnMissing(key);
        return defaultValue;
    }
    return RemoteConfigService::Instance().GetValue(key).DoubleValue();
}

float RemoteConfigManager::GetFloat(const std::string& key, float defaultValue) {
    if (!ContainsKey(key)) {
        WarnMissing(key);
        return defaultValue;
    }
    return static_cast<float>(RemoteConfigService::Instance().GetValue(key).DoubleValue());
}

std::string RemoteConfigManager::GetString(const std::string& key, const std::string& defaultValue) {
    if (!ContainsKey(key)) {
        WarnMissing(key);
        return defaultValue;
    }
    return RemoteConfigService::Instance().GetValue(key).StringValue();
}

// Checks the name part by part between slashes. Skins/Red 2 passes and so does v1.2, while ../Red
// fails on its first part and /Red on the leading slash.
bool RemoteConfigManager::IsPlainResourceName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    size_t start = 0;
    // The comparison includes the size so that a trailing slash is caught: for Skins/ the first
    // part ends at 5, start becomes 6, equal to the size, and the empty part there is refused.
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        const std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.' && c != ' ')
                return false;
        start = end + 1;
    }
    return true;
}

// ---- bindings -----------------------------------------------------------------------------------

void RemoteConfigManager::RegisterRemoteConfigValuesInCurrentScene() {
    RegisterRemoteConfigValuesInScene(engine::SceneManager::GetActiveScene());
}

// Looks at components on the scene's root objects, not on their children. A key already bound by
// an earlier component or scene is replaced, so the last one registered gets the updates.
void RemoteConfigManager::RegisterRemoteConfigValuesInScene(const engine::Scene& scene) {
    for (engine::GameObject* root : scene.GetRootGameObjects()) {
        for (engine::Component* component : root->GetComponents<engine::Component>()) {
            auto* configurable = dynamic_cast<IRemoteConfigurable*>(component);
            if (!configurable) continue;
            std::vector<std::shared_ptr<RemoteConfigBinding>> bindings;
            RemoteConfigMembers members(bindings, component);
            configurable->RemoteConfigValues(members);
            for (auto& binding : bindings) remoteConfigBindings[binding->Key()] = std::move(binding);
        }
    }
    SetDefaults();
}

// Merges the bindings' defaults into the settings list: an existing key is overwritten and a new
// one appended. The list has to be changed before ApplySettingsToService, which builds the
// service's defaults from it.
void RemoteConfigManager::SetDefaults() {
    std::map<std::string, std::string> values;
    for (auto& [key, binding] : remoteConfigBindings) binding->RegisterSelfWith(values);
    for (const auto& [key, value] : values) {
        bool found = false;
        for (DefaultValue& d : defaults) {
            if (d.key != key) continue;
            d.value = value;
            found = true;
        }
        if (!found) defaults.push_back({key, value});
    }
    ApplySettingsToService();
}

// ---- the instance token --------------------------------------------------------------------------

void RemoteConfigManager::GetFirebaseToken(std::function<void(bool, const std::string&)> onGetToken) {
    const bool log = engine::Application::isDevelopmentBuild();
    auto line = [log](const std::string& text) {
        if (log) engine::Log::Info("FirebaseInstanceId: " + text);
    };
    line("GetFirebaseToken START");
    line("CheckAndFixDependenciesAsync.task.Status: RanToCompletion");
    const FirebaseInstanceId::TokenResult result = FirebaseInstanceId::GetToken();
    line(std::string("GetTokenAsync.task.Status: ") + FirebaseInstanceId::StatusName(result.status));
    line(std::string("GetTokenAsync.task.IsCanceled: ") + (result.IsCanceled() ? "True" : "False"));
    line(std::string("GetTokenAsync.task.IsFaulted: ") + (result.IsFaulted() ? "True" : "False"));
    line(std::string("GetTokenAsync.task.IsCompleted: ") + (result.IsCompleted() ? "True" : "False"));
    if (result.IsCompleted()) line("Token: " + SecretText::Masked(result.token));
    line("GetFirebaseToken END");
    if (!onGetToken) return;
    // The callback gets the whole token, whereas the log shows the masked form. On failure the
    // second argument is a reason text, so the flag has to be tested first.
    if (result.IsCompleted()) onGetToken(true, result.token);
    else onGetToken(false, "GetTokenAsync's is not completed.");
}

}  // namespace Lumetta::RemoteConfig
