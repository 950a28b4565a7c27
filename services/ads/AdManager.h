#pragma once
// The one gate through which the game shows advertisements: a banner,
// interstitials between plays and rewarded videos the player chooses to
// watch. A settings asset ("Settings/AdManager") that is also the manager.
//
// It hides the network behind an adapter (AdMediation) picked from the id
// sets for the running platform, waits for the consent decision before the
// network starts (the consent manager calls InitAdMediation and InitAdUnits),
// gates every request by the placement key's display condition, reports each
// outcome to the caller once, through its success or its failure callback
// (possibly inside the Show call), reports ad events to analytics, and asks
// the network for the next ad a fixed delay after one closes or fails.
//
// An ad never blocks the game: a request that is refused, an ad that fails
// to play after the show call or that the network never answers for, all end
// in the failure callback; callers continue there as after a shown ad.
//
// Threads: the network's reports may arrive on other threads; every reaction
// is handed to the main thread (MainThreadActionContainer) before it touches
// state, except that a reward is kept at once. Everything else: main thread.
//
//   AdManager::Instance()->ShowInterstitialWithKey("StageClear", next, [next](AdManager::Error) { next(); });

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "services/ads/AdIds.h"
#include "services/ads/AdMediation.h"
#include "services/ads/AdMediationType.h"
#include "services/ads/AdPosition.h"
#include "services/ads/AdReward.h"
#include "services/ads/Condition.h"
#include "services/app/ConfigTimeSpan.h"
#include "services/app/SettingsObject.h"

namespace Lumetta::Ads {

class BannerBackground;

class AdManager final : public SettingsObject<AdManager> {
public:
    enum class Error : int32_t {
        None = 0,
        NotAvailable = 1,
        NotDecidedConsent = 2,
        NotInternetReachable = 3,
        NotInitedYet = 4,
        FailedToLoad = 5,
        NotLoadedYet = 6,
        SkippedByUser = 7,
        // The ad was asked to show but did not play (display failure, or the
        // network gave no answer within showTimeout).
        FailedToShow = 8,
        SkippedByConditionToShow = 9,
    };
    // Which ids a development build uses.
    enum class AdMode : int32_t { Demo = 0, SameAsRelease = 1 };

    using SuccessCallback = std::function<void()>;
    using RewardCallback = std::function<void(const AdReward&)>;
    using FailureCallback = std::function<void(Error)>;
    using Clock = std::chrono::system_clock;

    static constexpr const char* DefaultBannerKey = "default_banner";
    static constexpr const char* DefaultInterstitialKey = "default_interstitial";
    static constexpr const char* DefaultRewardKey = "default_reward";
    static constexpr float MinimunIntervalSecondToRerequest = 1.0f;
    static constexpr const char* InvalidIdsError = "AdManager: You must set valid ids.";
    static constexpr const char* UnexpectedId = "unexpected";

    AdManager();
    ~AdManager() override;

    // ---- settings -------------------------------------------------------------------------
    // 86 letters, digits, "-" and "_"; read by the AppLovin adapter.
    std::string AppLovinSdkKey;
    bool isAvailable = true;
    ConfigTimeSpan intervalToRerequest = ConfigTimeSpan::CreateFromTotalSeconds(1);
    bool setsDefaultConditions = true;
    AdMediationType mediationType = AdMediationType::ApplovinMax;
    AdIds mopubAdIdsForAndroid{AdMediationType::MopubWaterfall, AdPlatform::Android};
    AdIds mopubAdIdsForIos{AdMediationType::MopubWaterfall, AdPlatform::IPhonePlayer};
    AdIds maxAdIdsForAndroid{AdMediationType::ApplovinMax, AdPlatform::Android};
    AdIds maxAdIdsForIos{AdMediationType::ApplovinMax, AdPlatform::IPhonePlayer};
    AdIds ironsourceAdIdsForAndroid{AdMediationType::IronsouceWaterfall, AdPlatform::Android};
    AdIds ironsourceAdIdsForIos{AdMediationType::IronsouceWaterfall, AdPlatform::IPhonePlayer};
    AdIds admobAdIdsForAndroid{AdMediationType::AdmobOpenbidding, AdPlatform::Android, true};
    AdIds admobAdIdsForIos{AdMediationType::AdmobOpenbidding, AdPlatform::IPhonePlayer, true};
    // The networks' test ids, for development builds in Demo mode; same order.
    AdIds mopubTestAdIdsForAndroid{AdMediationType::MopubWaterfall, AdPlatform::Android};
    AdIds mopubTestAdIdsForIos{AdMediationType::MopubWaterfall, AdPlatform::IPhonePlayer};
    AdIds maxTestAdIdsForAndroid{AdMediationType::ApplovinMax, AdPlatform::Android};
    AdIds maxTestAdIdsForIos{AdMediationType::ApplovinMax, AdPlatform::IPhonePlayer};
    AdIds ironsourceTestAdIdsForAndroid{AdMediationType::IronsouceWaterfall, AdPlatform::Android};
    AdIds ironsourceTestAdIdsForIos{AdMediationType::IronsouceWaterfall, AdPlatform::IPhonePlayer};
    AdIds admobTestAdIdsForAndroid{AdMediationType::AdmobOpenbidding, AdPlatform::Android, true};
    AdIds admobTestAdIdsForIos{AdMediationType::AdmobOpenbidding, AdPlatform::IPhonePlayer, true};
    bool usesBanner = true;
    bool showsBannerOnOpen = true;
    AdPosition bannerPosition = AdPosition::BottomCenter;
    // Template paths under assets/templates.
    std::string bannerBackgroundPrefab = "ads/BannerBackground";
    engine::Color bannerBackgroundColor = engine::Color::white;
    bool usesInterstitial = true;
    bool usesRewardBasedVideo = true;
    std::string admobAppIdForAndroid;
    std::string admobAppIdForIos;
    bool showsDebugLog = false;
    AdMode modeInDevelopmentBuild = AdMode::Demo;
    std::string dummyInsterstitialAdsPrefab = "ads/DummyAdsScreen";
    std::string dummyBannerPrefab = "ads/DummyBanner";
    // Apps whose identifier starts with it (development builds only) open the
    // network's mediation debugger; empty matches nothing.
    std::string demoApplicationIdentifier;
    // How long an ad asked to show may stay unanswered before the request ends
    // as FailedToShow (real time).
    ConfigTimeSpan showTimeout = ConfigTimeSpan::CreateFromTotalSeconds(10);
    // How long a closed rewarded video waits for a reward the network reports
    // after the close (real time).
    ConfigTimeSpan rewardGracePeriod = ConfigTimeSpan::CreateFromTotalSeconds(1);

    void Fields(engine::FieldVisitor& v) override;

    // ---- start-up ---------------------------------------------------------------------------
    // Once: the default condition, the resume listener.
    void Init() override;
    // Once: picks the adapter, listens to it and starts its SDK.
    void InitAdMediation();
    // Once, after InitAdMediation: prepares and loads the formats in use.
    void InitAdUnits();
    bool IsInitedAdMediation() const { return isInitedAdMediation_; }
    bool IsInitedAdUnits() const { return isInitedAdUnits_; }
    AdMediation* adMediation() const { return adMediation_.get(); }
    bool UsesDummyAds() const { return usesDummy_; }

    // ---- banner -----------------------------------------------------------------------------
    void ShowBanner(SuccessCallback onSuccess = {}, FailureCallback onFailure = {});
    void ShowBanner(AdPosition position, SuccessCallback onSuccess = {}, FailureCallback onFailure = {});
    void ShowBannerWithKey(const std::string& key, SuccessCallback onSuccess = {}, FailureCallback onFailure = {});
    void ShowBannerWithKey(const std::string& key, AdPosition position, SuccessCallback onSuccess = {},
                           FailureCallback onFailure = {});
    void HideBanner();
    void DestroyBanner();
    bool IsBannerShown() const;
    BannerBackground* GetBannerBackground() const;

    // ---- interstitial -------------------------------------------------------------------------
    void ShowInterstitial(SuccessCallback onSuccess, FailureCallback onFailure);
    // onSuccess when the ad closes; onFailure with the reason otherwise.
    void ShowInterstitialWithKey(const std::string& key, SuccessCallback onSuccess, FailureCallback onFailure);
    // The error a request would end with now, or None.
    Error EnsureCanShowInterstitial();
    Error EnsureCanShowInterstitial(const std::string& key);
    bool IsInterstitialLoaded() const;
    // Closes the placeholder ad (dummy ads only).
    void HideInterstitial();

    // ---- rewarded video -------------------------------------------------------------------------
    void ShowRewardBasedVideo(RewardCallback onSuccess, FailureCallback onFailure);
    // onSuccess with the reward once the video closes after paying out;
    // onFailure otherwise (SkippedByUser when closed before the reward).
    void ShowRewardBasedVideoWithKey(const std::string& key, RewardCallback onSuccess, FailureCallback onFailure);
    bool IsRewardBasedVideoLoaded() const;
    // Closes the placeholder ad with a "Dummy" reward of 1 (dummy ads only).
    void HideRewardBasedVideo();

    // ---- conditions -----------------------------------------------------------------------------
    // True for an empty key or a key without a condition.
    bool ShouldShowAd(const std::string& key) const;
    // Installs or replaces; an empty key or a missing condition changes nothing.
    void SetConditionToShow(const std::string& key, Conditions::ConditionPtr condition);
    void SetConditionToShow(const std::string& key, Conditions::ConditionPtr condition, bool isInternal);
    Conditions::ConditionPtr GetConditionToShow(const std::string& key) const;
    // Enormous before the first interstitial close / reward pay-out of the run.
    std::chrono::milliseconds GetTimeSpanFromLastInterstitial() const;
    int32_t GetTotalGamesOnLastInterstitial() const { return totalGamesOnLastInterstitial_; }
    std::chrono::milliseconds GetTimeSpanFromLastRewardSuccess() const;
    // Time away counts towards the intervals a second time.
    void OnResume(std::chrono::milliseconds span);

    // ---- read-only settings -----------------------------------------------------------------------
    bool IsAvailable() const { return isAvailable; }
    AdMediationType MediationType() const { return mediationType; }
    bool UsesBanner() const { return usesBanner; }
    AdPosition BannerPosition() const { return bannerPosition; }
    const engine::Color& BannerBackgroundColor() const { return bannerBackgroundColor; }
    bool UsesInterstitial() const { return usesInterstitial; }
    bool UsesRewardBasedVideo() const { return usesRewardBasedVideo; }
    const std::string& AdmobAppIdForAndorid() const { return admobAppIdForAndroid; }
    const std::string& AdmobAppIdForIos() const { return admobAppIdForIos; }

    // ---- the world around it -------------------------------------------------------------------------
    // The consent decision; by default the consent manager's.
    struct ConsentHooks {
        std::function<bool()> isDecided;
        std::function<void()> requestDecision;
    };
    // Missing functions keep their defaults.
    static void SetConsentHooks(ConsentHooks hooks);
    static void ResetConsentHooks();
    // Points the consent manager's start-up back at this manager (its default).
    static void ConnectToConsentManager();
    // The wall clock of the interval bookkeeping; empty restores the system clock.
    static void SetClock(std::function<Clock::time_point()> now);
    static Clock::time_point Now();

private:
    struct Alive {};

    void ShowLog(const std::string& message) const;
    bool IsConsentDecided() const;
    void RequestConsent() const;
    void ChooseAdMediation();
    bool Connected(const std::weak_ptr<Alive>& token) const { return !token.expired(); }
    // Runs `work` on the main thread with this manager still alive.
    void OnMainThread(std::function<void()> work);
    void AfterRerequestInterval(std::function<void()> load);
    engine::RoutineHandle AfterRealSeconds(float seconds, std::function<void()> action);
    void Subscribe(AdMediation& mediation);

    void HandleBannerLoaded(const std::string& unitId);
    void HandleBannerFailed(const std::string& unitId, const std::string& error);
    void HandleInterstitialShown(const std::string& unitId);
    void HandleInterstitialHidden(const std::string& unitId);
    void HandleInterstitialFailed(const std::string& unitId, const std::string& error);
    void HandleRewardedShown(const std::string& unitId);
    void HandleRewardedHidden(const std::string& unitId);
    void HandleRewardedFailed(const std::string& unitId, const std::string& error);
    void HandleRewardArrived();

    void EndInterstitialShowing(std::optional<Error> error);
    // A reward pays (success); none ends as SkippedByUser.
    void EndRewardedShowing(std::optional<AdReward> reward);
    void FailRewardedShowing(Error error);
    std::optional<AdReward> TakeReward();
    BannerBackground* EnsureBannerBackground();
    void RequestBannerAgain();

    // Run-time state (memory only).
    std::shared_ptr<Alive> alive_ = std::make_shared<Alive>();
    std::unique_ptr<AdMediation> adMediation_;
    bool isInitedAdMediation_ = false;
    bool isInitedAdUnits_ = false;
    bool usesDummy_ = false;
    std::map<std::string, Conditions::ConditionPtr, std::less<>> conditionsToShow_;
    std::optional<Clock::time_point> datetimeOnLastInterstitial_;
    int32_t totalGamesOnLastInterstitial_ = 0;
    std::optional<Clock::time_point> datetimeOnLastRewardSuccess_;

    std::string bannerKey_;
    SuccessCallback onSuccessBanner_;
    FailureCallback onFailureBanner_;
    engine::Ref<BannerBackground> bannerBackground_;

    std::string interstitialKey_;
    SuccessCallback onSuccessInterstitial_;
    FailureCallback onFailureInterstitial_;
    bool isInterstitialClicked_ = false;
    bool interstitialShowing_ = false;
    bool interstitialDisplayed_ = false;
    uint64_t interstitialShowings_ = 0;

    std::string rewardKey_;
    RewardCallback onSuccessRewardBasedVideo_;
    FailureCallback onFailureRewardBasedVideo_;
    std::atomic<bool> isRewardBasedVideoClicked_{false};
    bool rewardShowing_ = false;
    bool rewardDisplayed_ = false;
    bool rewardClosed_ = false;
    uint64_t rewardShowings_ = 0;
    // Written on the network's thread.
    mutable std::mutex rewardMutex_;
    std::optional<AdReward> reward_;

    uint64_t resumeListener_ = 0;
    uint64_t orientationListener_ = 0;
};

}  // namespace Lumetta::Ads

ENGINE_ENUM_NAMES(Lumetta::Ads::AdManager::Error, {"None", 0}, {"NotAvailable", 1}, {"NotDecidedConsent", 2},
                  {"NotInternetReachable", 3}, {"NotInitedYet", 4}, {"FailedToLoad", 5}, {"NotLoadedYet", 6},
                  {"SkippedByUser", 7}, {"FailedToShow", 8}, {"SkippedByConditionToShow", 9})
ENGINE_ENUM_NAMES(Lumetta::Ads::AdManager::AdMode, {"Demo", 0}, {"SameAsRelease", 1})
