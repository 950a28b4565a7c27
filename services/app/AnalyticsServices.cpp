/*
 * Starts Tenjin, Firebase and Facebook, and turns Tenjin's deep-link data into Firebase user
 * properties. The init flags decide what may run: SetDeeplink needs both Tenjin and Firebase, the
 * property setters need Firebase. The user id is kept here, so one that is set early still reaches
 * Firebase when it starts. Deep-link data goes from Tenjin's callback through the main-thread
 * queue to HandleDeeplink. Callbacks that need this object look it up in Slot() when they run,
 * because ResetInstance may have destroyed it in the meantime.
 */
#include "services/app/AnalyticsServices.h"

#include <cctype>
#include <cstdio>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "services/app/AnalyticsSettings.h"
#include "services/app/ApplicationStatusDetector.h"
#include "services/app/EngineAnalyticsService.h"
#include "services/app/FacebookService.h"
#include "services/app/FirebaseAnalyticsService.h"
#include "services/app/LocalDateTime.h"
#include "services/app/MainThreadActionContainer.h"
#include "services/app/SecretText.h"
#include "services/app/TenjinService.h"

namespace Lumetta::Analytics {
namespace {

std::unique_ptr<AnalyticsServices>& Slot() {
    static std::unique_ptr<AnalyticsServices> instance;
    return instance;
}

// Lets "True" and "true" match. The casts are needed because tolower is undefined for a negative
// char other than EOF.
bool EqualsNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// An empty value counts as missing, so callers need only one null check. The pointer leads into
// `data` and is valid only while that map lives and keeps the entry.
const std::string* Find(const std::map<std::string, std::string>& data, const char* key) {
    auto it = data.find(key);
    return it == data.end() || it->second.empty() ? nullptr : &it->second;
}

}  // namespace

AnalyticsServices& AnalyticsServices::Instance() {
    if (!Slot()) Slot() = std::make_unique<AnalyticsServices>();
    return *Slot();
}

void AnalyticsServices::ResetInstance() { Slot().reset(); }

AnalyticsServices::~AnalyticsServices() {
    // 0 is the starting value and means that no listener was added. Without the removal, a reset
    // followed by another InitTenjin would leave two listeners, each connecting on every long
    // return.
    if (resumeListener_ == 0) return;
    if (ApplicationStatusDetector* detector = ApplicationStatusDetector::ExistingInstance())
        detector->OnResume.Remove(resumeListener_);
}

void AnalyticsServices::InitTenjin(bool active) {
    // Only the first call counts: a later one with a different `active` changes nothing.
    if (isTenjinInited_) return;
    const std::string& apiKey = AnalyticsSettings::Instance()->tenjinApiKey;
    if (engine::Application::isDevelopmentBuild()) engine::Log::Info("Tenjin API key: " + SecretText::Masked(apiKey));
    TenjinService& tenjin = TenjinService::GetInstance(apiKey);
    // The consent choice is given before Connect, so the first connection is already made under
    // it.
    if (active) tenjin.OptIn();
    else tenjin.OptOut();
    engine::Log::Warning("ConnectToTenjin");
    tenjin.Connect();
    if (ApplicationStatusDetector* detector = ApplicationStatusDetector::Instance()) {
        resumeListener_ = detector->OnResume.Add([](std::chrono::milliseconds away) {
            // A short absence does not connect again: after 2 min 59 s this returns, from exactly
            // 3 min on it connects.
            if (away < IntervalToTreatAsPause) return;
            engine::Log::Warning("ConnectToTenjin");
            TenjinService::Instance().Connect();
        });
    }
    isTenjinInited_ = true;
}

void AnalyticsServices::InitFirebaseAnalytics(bool active) {
    // The second flag covers a nested call made while the first is still running, before the
    // inited flag is set.
    if (isFirebaseAnalyticsInited_ || isFirebaseStarting_) return;
    isFirebaseStarting_ = true;
    FirebaseAnalyticsService& firebase = FirebaseAnalyticsService::Instance();
    if (engine::Application::isDevelopmentBuild()) {
        // Development builds turn collection off whatever `active` says. The service still counts
        // as inited below, so user ids and properties are passed to it.
        firebase.SetAnalyticsCollectionEnabled(false);
    } else {
        firebase.SetAnalyticsCollectionEnabled(active);
        if (active) {
            firebase.CheckAndFixDependenciesAsync([](FirebaseAnalyticsService::DependencyStatus) {
                if (Slot()) Slot()->isFirebaseAnalyticsInited_ = true;
            });
        }
    }
    // SetUserId only stores an id that comes before Firebase is inited; this is where it is handed
    // over.
    if (!userId_.empty()) firebase.SetUserId(userId_);
    isFirebaseStarting_ = false;
    isFirebaseAnalyticsInited_ = true;
}

// The tests run in order and the first failure is the one logged: several ids, none or an empty
// one, "0", then the sample's id used by another app.
bool AnalyticsServices::IsFacebookSettingsValid() {
    const AnalyticsSettings& settings = *AnalyticsSettings::Instance();
    const auto& ids = settings.facebookAppIds;
    if (ids.size() > 1) {
        engine::Log::Error("FacebookSettings.AppIds must be single.");
        return false;
    }
    const std::string appId = ids.empty() ? std::string() : ids.front();
    if (appId.empty()) {
        engine::Log::Error("FacebookSettings.AppId must NOT be empty.");
        return false;
    }
    if (appId == "0") {
        engine::Log::Error("FacebookSettings.AppId must NOT be 0.");
        return false;
    }
    const std::string& identifier = engine::Application::identifier();
    const std::string& demo = settings.demoAppIdentifier;
    // The added dot keeps the match at a name boundary. With "com.a.demo" as the setting,
    // "com.a.demo.dev" is the demo and "com.a.demo2" is not. An empty setting matches no app.
    const bool isDemoApp = !demo.empty() && (identifier == demo || identifier.starts_with(demo + "."));
    if (appId == settings.demoFacebookAppId && !isDemoApp) {
        engine::Log::Error("FacebookSettings.AppId must not to be Demo's ID in Release Build.");
        return false;
    }
    return true;
}

void AnalyticsServices::InitFacebookAnalytics() {
    if (!IsFacebookSettingsValid()) return;
    FacebookService& facebook = FacebookService::Instance();
    if (facebook.IsInitialized()) return;
    // The check above has left exactly one non-empty id, so front() exists.
    facebook.Init(AnalyticsSettings::Instance()->facebookAppIds.front(),
                  [] { FacebookService::Instance().ActivateApp(); });
}

void AnalyticsServices::SetDeeplink() {
    // Also keeps TenjinService::Instance() from being used here before InitTenjin has passed the
    // API key to GetInstance. A development build stays quiet because AnalyticsManager adds no
    // Tenjin adapter there.
    if (!IsInited()) {
        if (!engine::Application::isDevelopmentBuild()) engine::Log::Error("Both Tenjin & Firebase must be inited.");
        return;
    }
    TenjinService::Instance().GetDeeplink([](const std::map<std::string, std::string>& data) {
        // Tenjin's thread: only queue.
        MainThreadActionContainer::AddAction([data] {
            if (Slot()) Slot()->HandleDeeplink(data);
        });
    });
}

// Nothing is written unless the first-session flag is "true" in any letter case. An organic
// install stops after the network, and a campaign id takes precedence over the URL. For example,
// is_first_session "True", ad_network "Organic" and campaign_id "7" set the first-open time and
// the network, but no campaign.
void AnalyticsServices::HandleDeeplink(const std::map<std::string, std::string>& data) {
    const std::string* first = Find(data, IsFirstSessionPropertyName);
    if (!first || !EqualsNoCase(*first, "true")) return;
    SetFirebaseFirstOpenProperty();
    if (const std::string* id = Find(data, AdvertisingIdPropertyName)) SetFirebaseUserProperty(AdvertisingIdPropertyName, *id);
    if (const std::string* network = Find(data, AdNetworkPropertyName)) {
        SetFirebaseUserProperty(AdNetworkPropertyName, *network);
        if (EqualsNoCase(*network, OrganicValue)) return;
    }
    if (const std::string* campaign = Find(data, CampaignIdPropertyName)) {
        SetFirebaseUserProperty(CampaignIdPropertyName, *campaign);
    } else if (const std::string* url = Find(data, DeferredDeeplinkUrlPropertyName)) {
        SetFirebaseUserProperty(DeferredDeeplinkUrlPropertyName, *url);
    }
}

void AnalyticsServices::SetFirebaseUserProperty(const std::string& name, const std::string& value) {
    if (!isFirebaseAnalyticsInited_) {
        engine::Log::Info("AnalyticsServices.SetFirebaseUserProperty (" + name + ", " + value +
                          "): Firebase must be inited.");
        return;
    }
    FirebaseAnalyticsService::Instance().SetUserProperty(name, value);
}

// The value comes from this run's start time, so it is right only when called in the first
// session, as HandleDeeplink does.
void AnalyticsServices::SetFirebaseFirstOpenProperty() {
    if (!isFirebaseAnalyticsInited_) {
        engine::Log::Info("AnalyticsServices.SetFirebaseFirstOpenProperty: Firebase must be inited.");
        return;
    }
    FirebaseAnalyticsService::Instance().SetUserProperty(FirstOpenTimePropertyName, FirstOpenTimeText());
}

// Takes the seconds since start-up from the current time, which can cross midnight: at 00:10 UTC
// with 900 seconds run, the start is 23:55, so the text carries the previous day and hour 23.
std::string AnalyticsServices::FirstOpenTimeText() {
    using namespace std::chrono;
    // The saved dates' clock, so a run with a set clock repeats exactly.
    const auto started = LocalDateTime::NowTimePoint() - duration_cast<system_clock::duration>(
                                                   duration<double>(engine::Time::realtimeSinceStartup()));
    const std::time_t t = system_clock::to_time_t(started);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char buffer[48];
    // tm_year counts from 1900 and tm_mon from 0, hence the additions. The zero padding keeps the
    // parts at fixed places, so the texts sort by time.
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                  utc.tm_hour);
    return buffer;
}

// Stores the id before any test, so InitFirebaseAnalytics can deliver it later. An empty id clears
// the stored one but is passed to neither back end.
void AnalyticsServices::SetUserId(const std::string& userId) {
    userId_ = userId;
    if (userId.empty()) {
        engine::Log::Info("AnalyticsServices.SetFirebaseAnalyticsUserId: User ID is null.");
        return;
    }
    if (isFirebaseAnalyticsInited_) FirebaseAnalyticsService::Instance().SetUserId(userId);
    else engine::Log::Info("AnalyticsServices.SetFirebaseAnalyticsUserId: Firebase must be inited.");
    EngineAnalyticsService::Instance().SetUserId(userId);
}

}  // namespace Lumetta::Analytics
