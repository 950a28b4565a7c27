#pragma once
// Remote parameters: fetch the published set with a cache lifetime and a
// time-out, activate it, read values by key with a default, turn a JSON
// parameter into an object, and run the one launch fetch A/B tests depend
// on. A settings asset ("Settings/RemoteConfigManager"); the address of the
// published document is one of its settings (see RemoteConfigService).
//
// A fetch waits until analytics has started and the consent gate lets data
// out, so nothing is asked of the network before the player agreed. Every
// result is reported on the main thread. Main thread only.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/JsonUtility.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "services/app/ConfigTimeSpan.h"
#include "services/app/RemoteConfigBinding.h"
#include "services/app/RemoteConfigJson.h"
#include "services/app/SettingsObject.h"

namespace Lumetta::RemoteConfig {

class RemoteConfigManager final : public SettingsObject<RemoteConfigManager> {
public:
    enum class Error : int32_t { None = 0, Timeout = 1, Canceled = 2, Faulted = 3, SensitiveRegion = 4 };
    enum class FetchStateForABTest : int32_t { Idle = 0, Fetching = 1, Fetched = 2, Error = 3 };

    struct DefaultValue {
        std::string key;
        std::string value;
        void Fields(engine::FieldVisitor& v) {
            v("key", key);
            v("value", value);
        }
    };

    static constexpr ConfigTimeSpan DefaultCacheExpiration = ConfigTimeSpan::CreateFromTotalHours(12);
    static constexpr ConfigTimeSpan DefaultTimeout = ConfigTimeSpan::CreateFromTotalSeconds(30);
    static constexpr float TokenDelaySeconds = 10.0f;

    // ---- settings -------------------------------------------------------------------------
    ConfigTimeSpan cacheExpiration = DefaultCacheExpiration;
    ConfigTimeSpan timeout = DefaultTimeout;
    bool isABTesting = false;
    bool usesInGoogleSensitiveRegion = true;
    std::vector<DefaultValue> defaults;
    // The published document; empty: no remote, the defaults only.
    std::string remoteConfigUrl;

    void Fields(engine::FieldVisitor& v) override;

    // ---- state ------------------------------------------------------------------------------
    engine::Event<Error> onFetchedForABTest;
    Error errorOnFetchedForABTest = Error::None;
    FetchStateForABTest fetchStateForABTest = FetchStateForABTest::Idle;
    std::map<std::string, std::shared_ptr<RemoteConfigBinding>> remoteConfigBindings;

    void Init() override;

    using Fetched = std::function<void(Error)>;
    using Activated = std::function<void(bool)>;
    void FetchAsync(Fetched fetched);
    void FetchAsync(ConfigTimeSpan cacheLifetime, Fetched fetched);
    void FetchAsync(ConfigTimeSpan cacheLifetime, ConfigTimeSpan fetchTimeout, Fetched fetched);
    void FetchAsyncAndActivateFetched(Activated activated);
    void FetchAsyncAndActivateFetched(ConfigTimeSpan cacheLifetime, Activated activated);
    void FetchAsyncAndActivateFetched(ConfigTimeSpan cacheLifetime, ConfigTimeSpan fetchTimeout, Activated activated);
    // Activates the last fetched set and updates every binding; false when nothing new.
    bool ActivateFetched();

    void FetchAsyncAndActivateForABTest();
    void FetchAsyncAndActivateForABTest(ConfigTimeSpan cacheLifetime);
    void AddFetchedForABTestEventListener(std::function<void()> onSuccess, std::function<void(Error)> onFailure);

    bool GetBool(const std::string& key, bool defaultValue);
    int32_t GetInt(const std::string& key, int32_t defaultValue);
    int64_t GetLong(const std::string& key, int64_t defaultValue);
    float GetFloat(const std::string& key, float defaultValue);
    double GetDouble(const std::string& key, double defaultValue);
    std::string GetString(const std::string& key, const std::string& defaultValue);
    bool ContainsKey(const std::string& key) const;

    // T derives from RemoteConfigJson and lists its fields; the default for
    // an empty or missing text and for text that is not an object of T.
    template <class T>
    T GetJson(const std::string& key, T defaultValue);
    // A packaged resource named by a text parameter. Only plain resource
    // names are followed: no absolute path, no "..", no backslash.
    template <class T>
    T* GetResource(const std::string& key, T* defaultValue);
    static bool IsPlainResourceName(const std::string& name);

    // Zero in development builds (always fetch), else cacheExpiration.
    ConfigTimeSpan GetCacheExpiration() const;
    bool IsABTesting() const { return isABTesting; }

    void RegisterRemoteConfigValuesInCurrentScene();
    void RegisterRemoteConfigValuesInScene(const engine::Scene& scene);
    void SetDefaults();

    // (true, token) or (false, the reason); logs each step in development
    // builds, never the whole token.
    void GetFirebaseToken(std::function<void(bool, const std::string&)> onGetToken);

private:
    void Fetch(ConfigTimeSpan cacheLifetime, ConfigTimeSpan fetchTimeout, Fetched fetched);
    void StartFetch(std::chrono::milliseconds cacheLifetime, double deadline, ConfigTimeSpan fetchTimeout,
                    Fetched fetched);
    void WarnMissing(const std::string& key) const;
    void ApplySettingsToService();
};

template <class M>
void RemoteConfigMembers::Bind(const std::string& key, M& member) {
    engine::Ref<engine::Component> owner = owner_;
    M* target = &member;
    auto setter = [owner, target](const auto& v) {
        if (owner) *target = static_cast<M>(v);
    };
    RemoteConfigManager& manager = *RemoteConfigManager::Instance();
    if constexpr (std::is_same_v<M, bool>) {
        out_.push_back(std::make_shared<RemoteConfigBindingBool>(
            key, member, [&manager](const std::string& k, const bool& d) { return manager.GetBool(k, d); }, setter));
    } else if constexpr (std::is_integral_v<M>) {
        out_.push_back(std::make_shared<RemoteConfigBindingLong>(
            key, static_cast<int64_t>(member),
            [&manager](const std::string& k, const int64_t& d) { return manager.GetLong(k, d); }, setter));
    } else if constexpr (std::is_floating_point_v<M>) {
        out_.push_back(std::make_shared<RemoteConfigBindingDouble>(
            key, static_cast<double>(member),
            [&manager](const std::string& k, const double& d) { return manager.GetDouble(k, d); }, setter));
    } else if constexpr (std::is_same_v<M, std::string>) {
        out_.push_back(std::make_shared<RemoteConfigBindingString>(
            key, member, [&manager](const std::string& k, const std::string& d) { return manager.GetString(k, d); },
            setter));
    } else {
        static_assert(sizeof(M) == 0, "RemoteConfigBinding currently doesn't support this type");
    }
}

template <class T>
T RemoteConfigManager::GetJson(const std::string& key, T defaultValue) {
    static_assert(std::is_base_of_v<RemoteConfigJson, T>, "GetJson reads objects derived from RemoteConfigJson");
    const std::string text = GetString(key, std::string());
    if (text.empty()) return defaultValue;
    try {
        T value = engine::JsonUtility::FromJson<T>(text);
        value.SetSource(text, key);
        return value;
    } catch (const std::exception& e) {
        engine::Log::Warning("RemoteConfig: \"" + key + "\" is not the expected JSON: " + e.what());
        return defaultValue;
    }
}

template <class T>
T* RemoteConfigManager::GetResource(const std::string& key, T* defaultValue) {
    const std::string name = GetString(key, std::string());
    if (name.empty()) return defaultValue;
    if (!IsPlainResourceName(name)) {
        engine::Log::Warning("RemoteConfig: \"" + key + "\" names no packaged resource: " + name);
        return defaultValue;
    }
    T* found = engine::Resources::Load<T>(name);
    return found ? found : defaultValue;
}

}  // namespace Lumetta::RemoteConfig

ENGINE_ENUM_NAMES(Lumetta::RemoteConfig::RemoteConfigManager::Error, {"None", 0}, {"Timeout", 1}, {"Canceled", 2},
                  {"Faulted", 3}, {"SensitiveRegion", 4})
ENGINE_ENUM_NAMES(Lumetta::RemoteConfig::RemoteConfigManager::FetchStateForABTest, {"Idle", 0}, {"Fetching", 1},
                  {"Fetched", 2}, {"Error", 3})
