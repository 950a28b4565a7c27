#pragma once
// Starts the analytics back ends once consent allows it, and fills Firebase
// user properties from Tenjin's deferred deep link on the first run after
// install. The deep link arrives on Tenjin's thread and is handed to the main
// thread before anything reads it. Main thread only otherwise.

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace Lumetta::Analytics {

class AnalyticsServices {
public:
    static constexpr std::chrono::minutes IntervalToTreatAsPause{3};

    static constexpr const char* CampaignIdPropertyName = "campaign_id";
    static constexpr const char* IsFirstSessionPropertyName = "is_first_session";
    static constexpr const char* AdNetworkPropertyName = "ad_network";
    static constexpr const char* OrganicValue = "organic";
    static constexpr const char* AdvertisingIdPropertyName = "advertising_id";
    static constexpr const char* DeferredDeeplinkUrlPropertyName = "deferred_deeplink_url";
    static constexpr const char* FirstOpenTimePropertyName = "custom_first_open_time";

    static AnalyticsServices& Instance();
    static void ResetInstance();

    AnalyticsServices() = default;
    ~AnalyticsServices();

    bool IsTenjinInited() const { return isTenjinInited_; }
    bool IsFirebaseAnalyticsInited() const { return isFirebaseAnalyticsInited_; }
    bool IsInited() const { return isTenjinInited_ && isFirebaseAnalyticsInited_; }

    const std::string& UserId() const { return userId_; }
    // Handed to Firebase and the engine's analytics.
    void SetUserId(const std::string& userId);

    void InitTenjin(bool active);
    void InitFirebaseAnalytics(bool active);
    void InitFacebookAnalytics();
    void SetDeeplink();

    // Whether the Facebook app id setting may be used, logging why not.
    static bool IsFacebookSettingsValid();
    // Main thread: the deep-link data as Tenjin gave it.
    void HandleDeeplink(const std::map<std::string, std::string>& data);

    void SetFirebaseUserProperty(const std::string& name, const std::string& value);
    void SetFirebaseFirstOpenProperty();
    // UTC "yyyyMMddHH" of the app's start.
    static std::string FirstOpenTimeText();

private:
    std::string userId_;
    bool isTenjinInited_ = false;
    bool isFirebaseAnalyticsInited_ = false;
    bool isFirebaseStarting_ = false;
    engine::Event<std::chrono::milliseconds>::Id resumeListener_ = 0;
};

}  // namespace Lumetta::Analytics
