/*
 * Puts one ad network behind a common interface for banners, interstitials and rewarded videos.
 * Init sets up the default condition and the resume listener, InitAdMediation chooses and starts
 * the network, and InitAdUnits then creates the units; until that is done, show requests are
 * refused. A show call passes its gates, stores the caller's callbacks and asks the network. The
 * network's events return through Subscribe to the main thread, where the Handle methods answer
 * those callbacks and plan the next load. Showing flags and counters keep late timers from
 * touching a newer ad.
 */
#include "services/ads/AdManager.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "services/ads/BannerBackground.h"
#include "services/ads/ConsentManager.h"
#include "services/ads/DefaultConditionFactory.h"
#include "services/ads/DummyAdMediation.h"
#include "services/ads/DummyAdsScreen.h"
#include "services/ads/DummyBannerView.h"
#include "services/app/AnalyticsManager.h"
#include "services/app/ApplicationStatusDetector.h"
#include "services/app/DefaultEventKeys.h"
#include "services/app/MainThreadActionContainer.h"
#include "services/app/TimedRoutines.h"
#include "services/app/UserDataManager.h"

namespace Lumetta::Ads {
namespace {

using Analytics::AnalyticsManager;
using Analytics::DefaultEventKeys;

// The consent manager is looked up when a hook is called, so building the hooks does not reach for
// it yet.
AdManager::ConsentHooks DefaultConsentHooks() {
    AdManager::ConsentHooks hooks;
    hooks.isDecided = [] { return Consent::ConsentManager::Instance()->IsDecided(); };
    hooks.requestDecision = [] { Consent::ConsentManager::Instance()->Init(); };
    return hooks;
}

// Built at first use and shared by all managers, so hooks can be set before a manager exists.
AdManager::ConsentHooks& ConsentSlot() {
    static AdManager::ConsentHooks hooks = DefaultConsentHooks();
    return hooks;
}

// Empty until SetClock fills it; Now() then reads the engine's clock instead.
std::function<AdManager::Clock::time_point()>& ClockSlot() {
    static std::function<AdManager::Clock::time_point()> clock;
    return clock;
}

// A moment that has not happened yet counts as the longest possible span, so a check for a minimum
// gap passes before the first ad.
std::chrono::milliseconds Since(std::optional<AdManager::Clock::time_point> moment) {
    if (!moment) return std::chrono::milliseconds::max();
    return std::chrono::duration_cast<std::chrono::milliseconds>(AdManager::Now() - *moment);
}

bool InternetReachable() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

}  // namespace

AdManager::AdManager() = default;

// Settings objects may live until the process ends, after the scene: the
// listeners it left behind check the token instead of being removed here.
AdManager::~AdManager() { alive_.reset(); }

// ---- the world around it ------------------------------------------------------------------

void AdManager::SetConsentHooks(ConsentHooks hooks) {
    // A hook left empty gets its default, so IsConsentDecided and RequestConsent can call both
    // without testing them.
    ConsentHooks defaults = DefaultConsentHooks();
    ConsentSlot().isDecided = hooks.isDecided ? std::move(hooks.isDecided) : defaults.isDecided;
    ConsentSlot().requestDecision = hooks.requestDecision ? std::move(hooks.requestDecision) : defaults.requestDecision;
}

void AdManager::ResetConsentHooks() { ConsentSlot() = DefaultConsentHooks(); }

void AdManager::ConnectToConsentManager() { Consent::ConsentManager::ResetAdManagerHooks(); }

// Passing an empty function goes back to the engine's clock.
void AdManager::SetClock(std::function<Clock::time_point()> now) { ClockSlot() = std::move(now); }

AdManager::Clock::time_point AdManager::Now() { return ClockSlot() ? ClockSlot()() : engine::Clock::Now(); }

bool AdManager::IsConsentDecided() const { return ConsentSlot().isDecided(); }

void AdManager::RequestConsent() const { ConsentSlot().requestDecision(); }

// The flag alone is not enough: a release build on a phone stays quiet even when showsDebugLog was
// left on.
void AdManager::ShowLog(const std::string& message) const {
    if (showsDebugLog && (engine::Application::isDevelopmentBuild() || engine::Application::isEditor()))
        engine::Log::Info(message);
}

// The token is tested when the work runs, not when it is queued. Work that captures this is
// therefore dropped if the manager has gone in the meantime.
void AdManager::OnMainThread(std::function<void()> work) {
    std::weak_ptr<Alive> token = alive_;
    MainThreadActionContainer::AddAction([token, work = std::move(work)] {
        if (!token.expired()) work();
    });
}

void AdManager::AfterRerequestInterval(std::function<void()> load) {
    // A zero delay would ask a failing network again every frame.
    const float seconds = std::max(intervalToRerequest.ToTotalSeconds(), MinimunIntervalSecondToRerequest);
    // The token covers the manager's life alone; the load passed in has to check adMediation_
    // itself, as the callers here do.
    std::weak_ptr<Alive> token = alive_;
    TimedRoutines::DoAfterSeconds(ApplicationStatusDetector::Instance(), seconds, [token, load = std::move(load)] {
        if (!token.expired()) load();
    });
}

// Counts real time, so a game that stops its own clock during an ad does not stop the show timeout
// or the wait for a reward. The callers here do not cancel the timer; their actions check the
// flags and the showing number when they run.
engine::RoutineHandle AdManager::AfterRealSeconds(float seconds, std::function<void()> action) {
    std::weak_ptr<Alive> token = alive_;
    return TimedRoutines::DoAfterSecondsRealtime(ApplicationStatusDetector::Instance(), seconds,
                                                 [token, action = std::move(action)] {
                                                     if (!token.expired()) action();
                                                 });
}

// ---- settings ---------------------------------------------------------------------------

void AdManager::Fields(engine::FieldVisitor& v) {
    v("AppLovinSdkKey", AppLovinSdkKey);
    v("isAvailable", isAvailable);
    v("intervalToRerequest", intervalToRerequest);
    v("setsDefaultConditions", setsDefaultConditions);
    v("mediationType", mediationType);
    v("mopubAdIdsForAndroid", mopubAdIdsForAndroid);
    v("mopubAdIdsForIos", mopubAdIdsForIos);
    v("maxAdIdsForAndroid", maxAdIdsForAndroid);
    v("maxAdIdsForIos", maxAdIdsForIos);
    v("ironsourceAdIdsForAndroid", ironsourceAdIdsForAndroid);
    v("ironsourceAdIdsForIos", ironsourceAdIdsForIos);
    v("admobAdIdsForAndroid", admobAdIdsForAndroid);
    v("admobAdIdsForIos", admobAdIdsForIos);
    v("mopubTestAdIdsForAndroid", mopubTestAdIdsForAndroid);
    v("mopubTestAdIdsForIos", mopubTestAdIdsForIos);
    v("maxTestAdIdsForAndroid", maxTestAdIdsForAndroid);
    v("maxTestAdIdsForIos", maxTestAdIdsForIos);
    v("ironsourceTestAdIdsForAndroid", ironsourceTestAdIdsForAndroid);
    v("ironsourceTestAdIdsForIos", ironsourceTestAdIdsForIos);
    v("admobTestAdIdsForAndroid", admobTestAdIdsForAndroid);
    v("admobTestAdIdsForIos", admobTestAdIdsForIos);
    v("usesBanner", usesBanner);
    v("showsBannerOnOpen", showsBannerOnOpen);
    v("bannerPosition", bannerPosition);
    v("bannerBackgroundPrefab", bannerBackgroundPrefab);
    v("bannerBackgroundColor", bannerBackgroundColor);
    v("usesInterstitial", usesInterstitial);
    v("usesRewardBasedVideo", usesRewardBasedVideo);
    v("admobAppIdForAndroid", admobAppIdForAndroid);
    v("admobAppIdForIos", admobAppIdForIos);
    v("showsDebugLog", showsDebugLog);
    v("modeInDevelopmentBuild", modeInDevelopmentBuild);
    v("dummyInsterstitialAdsPrefab", dummyInsterstitialAdsPrefab);
    v("dummyBannerPrefab", dummyBannerPrefab);
    v("demoApplicationIdentifier", demoApplicationIdentifier);
    v("showTimeout", showTimeout);
    v("rewardGracePeriod", rewardGracePeriod);
}

// ---- start-up ---------------------------------------------------------------------------

void AdManager::Init() {
    // A repeated call changes nothing, so the resume listener is added once.
    if (isInitialized) return;
    isInitialized = true;
    isInitedAdMediation_ = false;
    isInitedAdUnits_ = false;
    // Goes in under DefaultInterstitialKey and replaces a condition set there earlier; one set
    // after Init replaces this one in turn.
    if (setsDefaultConditions)
        SetConditionToShow(DefaultInterstitialKey,
                           Conditions::DefaultConditionFactory::CreateDefaultConditionToShowInterstitalAds());
    if (ApplicationStatusDetector* detector = ApplicationStatusDetector::Instance()) {
        std::weak_ptr<Alive> token = alive_;
        resumeListener_ = detector->OnResume.Add([this, token](std::chrono::milliseconds span) {
            if (!token.expired()) OnResume(span);
        });
    }
}

// Settles adMediation_ in one of three ways: the dummy, the id set that matches platform and
// network, or a placeholder set when none matches. Each path assigns it, because InitAdMediation
// dereferences the result without a test.
void AdManager::ChooseAdMediation() {
    const engine::RuntimePlatform platform = engine::Application::platform();
    const bool development = engine::Application::isDevelopmentBuild();
    // No network exists off the phones: the placeholder ads stand in there.
    if (engine::Application::isEditor() || !engine::Application::isMobilePlatform() ||
        (development && mediationType == AdMediationType::Dummy)) {
        auto dummy = std::make_unique<DummyAdMediation>(DummyAdsScreen::Create(dummyInsterstitialAdsPrefab),
                                                        DummyBannerView::Create(dummyBannerPrefab));
        dummy->SetPlatform(platform);
        adMediation_ = std::move(dummy);
        // Remembered because HideInterstitial and HideRewardBasedVideo act on the dummy alone.
        usesDummy_ = true;
        return;
    }
    // A release build takes the release sets whatever the mode says. A development build takes
    // them when its mode is SameAsRelease and the test sets otherwise.
    const bool release = !development || modeInDevelopmentBuild == AdMode::SameAsRelease;
    const AdIds* releaseSets[] = {&mopubAdIdsForAndroid,      &mopubAdIdsForIos,      &maxAdIdsForAndroid,
                                  &maxAdIdsForIos,            &ironsourceAdIdsForAndroid, &ironsourceAdIdsForIos,
                                  &admobAdIdsForAndroid,      &admobAdIdsForIos};
    const AdIds* testSets[] = {&mopubTestAdIdsForAndroid,      &mopubTestAdIdsForIos,
                               &maxTestAdIdsForAndroid,        &maxTestAdIdsForIos,
                               &ironsourceTestAdIdsForAndroid, &ironsourceTestAdIdsForIos,
                               &admobTestAdIdsForAndroid,      &admobTestAdIdsForIos};
    // Both arrays need the same length: with different lengths the conditional would yield a
    // pointer, which a range loop cannot walk. The first set that matches both platform and
    // network wins, so a duplicate further down is not reached.
    for (const AdIds* ids : release ? releaseSets : testSets) {
        if (ToRuntimePlatform(ids->Platform) == platform && ids->Type == mediationType) {
            adMediation_ = CreateAdMediation(*ids);
            return;
        }
    }
    // With no match the error is logged and the manager still gets a network object, built with
    // UnexpectedId for all three units, so the start-up steps that follow need no special case.
    engine::Log::Error(InvalidIdsError);
    AdIds placeholder(AdMediationType::Dummy, AdPlatform::IPhonePlayer);
    placeholder.BannerId = placeholder.InterstitialId = placeholder.RewardedVideoId = UnexpectedId;
    adMediation_ = CreateAdMediation(placeholder);
    // The placeholder set is marked as an iPhone one, so the running platform is put in
    // afterwards.
    adMediation_->SetPlatform(platform);
}

void AdManager::InitAdMediation() {
    if (isInitedAdMediation_) return;
    // Raised before the work, so a call that comes back in during the start returns at once
    // instead of choosing a second network.
    isInitedAdMediation_ = true;
    ChooseAdMediation();
    // Subscribing before InitSdk lets the handlers hear events that the start itself raises.
    Subscribe(*adMediation_);
    adMediation_->InitSdk();
    engine::Log::Info(std::string("AdManager.InitAdMediation: ") + adMediation_->ClassName());
}

void AdManager::InitAdUnits() {
    // Leaving without a network does not mark the units as done, so the call can be repeated after
    // InitAdMediation.
    if (isInitedAdUnits_ || !adMediation_) return;
    engine::Log::Info(std::string("AdManager.InitAdUnits: ") + adMediation_->ClassName());
    // Reached before the units load, since their events are queued through this container.
    MainThreadActionContainer::Instance();
    if (usesBanner) adMediation_->InitBanner();
    if (usesInterstitial) {
        adMediation_->InitInterstitial();
        adMediation_->LoadInterstitial();
    }
    if (usesRewardBasedVideo) {
        adMediation_->InitRewardedAd();
        adMediation_->LoadRewardedAd();
    }
    // Has to be set before the banner call below, which refuses with NotInitedYet while the flag
    // is false.
    isInitedAdUnits_ = true;
    if (!usesBanner) return;
    // Passes the same gates as any other request, so an open consent decision or an unmet
    // condition can hold back the opening banner.
    if (showsBannerOnOpen) ShowBannerWithKey(DefaultBannerKey, bannerPosition);
    // The listener is added once, because isInitedAdUnits_ stops a second pass through this
    // method.
    if (ApplicationStatusDetector::IsOrientationRotatable()) {
        if (ApplicationStatusDetector* detector = ApplicationStatusDetector::Instance()) {
            std::weak_ptr<Alive> token = alive_;
            orientationListener_ = detector->OnChangeOrientation.Add([this, token](DeviceOrientation) {
                if (!token.expired()) RequestBannerAgain();
            });
        }
    }
}

// Loads the banner again for the turned screen; one that is not showing is not brought back. The
// stored callbacks are passed on as copies because ShowBannerWithKey overwrites them, and a caller
// may still be waiting for its answer.
void AdManager::RequestBannerAgain() {
    if (!IsBannerShown()) return;
    ShowBannerWithKey(DefaultBannerKey, bannerPosition, onSuccessBanner_, onFailureBanner_);
}

void AdManager::Subscribe(AdMediation& m) {
    // The network may report on its own thread: everything but the kept reward
    // goes to the main thread first, and nothing is logged off it.
    m.OnBannerLoaded.Add([this](const std::string& id) { OnMainThread([this, id] { HandleBannerLoaded(id); }); });
    // Banner clicks are each reported, whereas the full-screen ads report the first click of a
    // showing.
    m.OnBannerClicked.Add([this](const std::string& id) {
        OnMainThread([this, id] {
            ShowLog("OnBannerClicked: " + id);
            AnalyticsManager::Instance().SendEvent(DefaultEventKeys::ClickBannerKey(), bannerKey_);
        });
    });
    m.OnBannerFailed.Add([this](const std::string& id, const std::string& error) {
        OnMainThread([this, id, error] { HandleBannerFailed(id, error); });
    });
    m.OnInterstitialLoaded.Add(
        [this](const std::string& id) { OnMainThread([this, id] { ShowLog("OnInterstitialLoaded: " + id); }); });
    m.OnInterstitialShown.Add(
        [this](const std::string& id) { OnMainThread([this, id] { HandleInterstitialShown(id); }); });
    m.OnInterstitialClicked.Add([this](const std::string& id) {
        OnMainThread([this, id] {
            ShowLog("OnInterstitialClicked: " + id);
            // Repeated clicks on the same ad stop here; HandleInterstitialShown clears the flag
            // for the next one.
            if (isInterstitialClicked_) return;
            isInterstitialClicked_ = true;
            AnalyticsManager::Instance().SendEvent(DefaultEventKeys::ClickInterstitialAdKey(), interstitialKey_);
        });
    });
    m.OnInterstitialHidden.Add(
        [this](const std::string& id) { OnMainThread([this, id] { HandleInterstitialHidden(id); }); });
    m.OnInterstitialFalied.Add([this](const std::string& id, const std::string& error) {
        OnMainThread([this, id, error] { HandleInterstitialFailed(id, error); });
    });
    m.OnRewardedAdLoaded.Add(
        [this](const std::string& id) { OnMainThread([this, id] { ShowLog("OnRewardedAdLoaded: " + id); }); });
    m.OnRewardedAdShown.Add([this](const std::string& id) {
        // Cleared at once, perhaps on the network's thread, and not in the queued work, so a click
        // queued after this event finds a fresh flag.
        isRewardBasedVideoClicked_ = false;
        OnMainThread([this, id] { HandleRewardedShown(id); });
    });
    m.OnRewardedAdClicked.Add([this](const std::string& id) {
        OnMainThread([this, id] {
            ShowLog("OnRewardedAdClicked: " + id);
            // exchange returns the old value and sets the new one in a single step: the first
            // click finds false and is sent, later ones find true and are dropped.
            if (isRewardBasedVideoClicked_.exchange(true)) return;
            AnalyticsManager::Instance().SendEvent(DefaultEventKeys::ClickRewardAdKey(), rewardKey_);
        });
    });
    m.OnRewardedAdHidden.Add(
        [this](const std::string& id) { OnMainThread([this, id] { HandleRewardedHidden(id); }); });
    m.OnRewardedAdReceivedReward.Add([this](const std::string& id, const AdReward& reward) {
        {
            // Kept at once, so a close queued behind it finds it.
            std::lock_guard<std::mutex> lock(rewardMutex_);
            reward_ = reward;
        }
        // The copy captured here serves the log. What gets paid is taken from reward_, so this
        // work and the close cannot both pay the same reward.
        OnMainThread([this, id, reward] {
            std::ostringstream amount;
            amount << reward.Amount;
            ShowLog("OnRewardedAdReceivedReward: " + id + " label:" + reward.Label + " amount:" + amount.str());
            HandleRewardArrived();
        });
    });
    m.OnRewardedAdFailed.Add([this](const std::string& id, const std::string& error) {
        OnMainThread([this, id, error] { HandleRewardedFailed(id, error); });
    });
}

// ---- banner -----------------------------------------------------------------------------

void AdManager::ShowBanner(SuccessCallback onSuccess, FailureCallback onFailure) {
    ShowBannerWithKey(DefaultBannerKey, bannerPosition, std::move(onSuccess), std::move(onFailure));
}

void AdManager::ShowBanner(AdPosition position, SuccessCallback onSuccess, FailureCallback onFailure) {
    ShowBannerWithKey(DefaultBannerKey, position, std::move(onSuccess), std::move(onFailure));
}

void AdManager::ShowBannerWithKey(const std::string& key, SuccessCallback onSuccess, FailureCallback onFailure) {
    ShowBannerWithKey(key, bannerPosition, std::move(onSuccess), std::move(onFailure));
}

// The other overloads end up here. A refusal answers onFailure at once and leaves the stored key,
// callbacks and position as they were. Past the gates the answer comes later, from
// HandleBannerLoaded or HandleBannerFailed, and a new request takes over the stored callbacks.
void AdManager::ShowBannerWithKey(const std::string& key, AdPosition position, SuccessCallback onSuccess,
                                  FailureCallback onFailure) {
    // Holds onFailure by reference, so it must not be used once the callback has been moved into
    // its member.
    auto fail = [&](Error error) {
        if (onFailure) onFailure(error);
    };
    if (!isAvailable || !usesBanner) return fail(Error::NotAvailable);
    if (!IsConsentDecided()) {
        // The caller is told before the request starts, so its handler runs ahead of whatever the
        // request sets off.
        fail(Error::NotDecidedConsent);
        RequestConsent();
        return;
    }
    if (!isInitedAdUnits_ || !adMediation_) return fail(Error::NotInitedYet);
    if (!ShouldShowAd(key)) return fail(Error::SkippedByConditionToShow);
    bannerKey_ = key;
    onSuccessBanner_ = std::move(onSuccess);
    onFailureBanner_ = std::move(onFailure);
    // Kept for the reload after a rotation, and as the default for later calls that name no
    // position.
    bannerPosition = position;
    adMediation_->LoadBanner(position);
}

void AdManager::HandleBannerLoaded(const std::string& unitId) {
    ShowLog("OnBannerLoaded: " + unitId);
    if (!adMediation_) return;
    // Loading and showing are one request for banners: the show call only starts a load, and the
    // banner appears from here.
    adMediation_->ShowBanner();
    AnalyticsManager::Instance().SendEvent(DefaultEventKeys::ShowBannerKey(), bannerKey_);
    if (adMediation_->ShouldShowLumettaCommonBannerBackground())
        if (BannerBackground* background = EnsureBannerBackground()) background->Show(bannerBackgroundColor);
    // Both members are emptied before the call. The caller may ask for another banner from inside
    // its callback, and clearing afterwards would wipe the new request's callbacks.
    SuccessCallback onSuccess = std::exchange(onSuccessBanner_, nullptr);
    onFailureBanner_ = nullptr;
    if (onSuccess) onSuccess();
}

// The network's error text goes to the log, while the caller gets FailedToLoad. No new load is
// planned here, unlike after a failed full-screen ad.
void AdManager::HandleBannerFailed(const std::string& unitId, const std::string& error) {
    ShowLog("OnBannerFailed: " + unitId + " error: " + error);
    FailureCallback onFailure = std::exchange(onFailureBanner_, nullptr);
    onSuccessBanner_ = nullptr;
    if (onFailure) onFailure(Error::FailedToLoad);
}

void AdManager::HideBanner() {
    if (!adMediation_) return;
    // Reads the stored background instead of ensuring one, so hiding does not create an object
    // just to hide it.
    if (adMediation_->ShouldShowLumettaCommonBannerBackground())
        if (BannerBackground* background = bannerBackground_.get()) background->Hide();
    adMediation_->HideBanner();
}

void AdManager::DestroyBanner() {
    if (!adMediation_) return;
    if (adMediation_->ShouldShowLumettaCommonBannerBackground() && bannerBackground_) {
        engine::Object::Destroy(bannerBackground_->gameObject());
        // Emptied so that EnsureBannerBackground builds a new one for the next banner that needs
        // it.
        bannerBackground_.Reset();
    }
    adMediation_->DestroyBanner();
}

bool AdManager::IsBannerShown() const { return adMediation_ && adMediation_->IsBannerShown(); }

BannerBackground* AdManager::GetBannerBackground() const { return bannerBackground_.get(); }

BannerBackground* AdManager::EnsureBannerBackground() {
    if (!bannerBackground_) bannerBackground_.Reset(BannerBackground::Create(bannerBackgroundPrefab));
    return bannerBackground_.get();
}

// ---- interstitial -------------------------------------------------------------------------

AdManager::Error AdManager::EnsureCanShowInterstitial() { return EnsureCanShowInterstitial(DefaultInterstitialKey); }

// Returns None when an ad can be shown now, otherwise the first reason against it. It is more than
// a query: while consent is undecided, each call that reaches that gate asks for the decision. The
// order fixes the reason given, so an unmet condition before start-up reports
// SkippedByConditionToShow and not NotInitedYet.
AdManager::Error AdManager::EnsureCanShowInterstitial(const std::string& key) {
    if (!isAvailable || !usesInterstitial) return Error::NotAvailable;
    if (!IsConsentDecided()) {
        RequestConsent();
        return Error::NotDecidedConsent;
    }
    if (!ShouldShowAd(key)) return Error::SkippedByConditionToShow;
    if (!isInitedAdUnits_ || !adMediation_) return Error::NotInitedYet;
    if (adMediation_->IsInterstitialLoaded()) return Error::None;
    // A missing ad is put down to the connection when offline; NotLoadedYet is left for a device
    // that is online, and ShowInterstitialWithKey counts that case in analytics.
    return InternetReachable() ? Error::NotLoadedYet : Error::NotInternetReachable;
}

void AdManager::ShowInterstitial(SuccessCallback onSuccess, FailureCallback onFailure) {
    ShowInterstitialWithKey(DefaultInterstitialKey, std::move(onSuccess), std::move(onFailure));
}

void AdManager::ShowInterstitialWithKey(const std::string& key, SuccessCallback onSuccess,
                                        FailureCallback onFailure) {
    const Error error = EnsureCanShowInterstitial(key);
    if (error == Error::None && interstitialShowing_) {
        // One ad at a time; the one on screen keeps its caller.
        if (onFailure) onFailure(Error::NotLoadedYet);
        return;
    }
    if (error != Error::None) {
        if (onFailure) onFailure(error);
        if (error == Error::NotLoadedYet)
            AnalyticsManager::Instance().SendEvent(DefaultEventKeys::NotLoadedInterstitialAdKey(), key);
        return;
    }
    interstitialKey_ = key;
    onSuccessInterstitial_ = std::move(onSuccess);
    onFailureInterstitial_ = std::move(onFailure);
    interstitialShowing_ = true;
    interstitialDisplayed_ = false;
    // Numbers this showing for the timer below. A timer started for showing 4 finds 5 once a newer
    // ad was requested and leaves that one alone.
    const uint64_t showing = ++interstitialShowings_;
    AfterRealSeconds(showTimeout.ToTotalSeconds(), [this, showing] {
        // The timeout covers the start alone: once the ad has been displayed it may stay up for as
        // long as it likes.
        if (!interstitialShowing_ || interstitialDisplayed_ || interstitialShowings_ != showing) return;
        engine::Log::Warning("AdManager: the interstitial did not start in time: " + interstitialKey_);
        EndInterstitialShowing(Error::FailedToShow);
        // The ad that did not start may still be ready after the interval, and then no load is
        // needed.
        AfterRerequestInterval([this] {
            if (adMediation_ && !adMediation_->IsInterstitialLoaded()) adMediation_->LoadInterstitial();
        });
    });
    // Asked last, so the events it causes find the key, callbacks and flags of this showing in
    // place.
    adMediation_->ShowInterstitial();
}

// Answers the waiting caller, with success when there is no error. The flag and both callbacks are
// cleared first, so the callback can request the next ad, and a late event for this showing finds
// nobody left to answer.
void AdManager::EndInterstitialShowing(std::optional<Error> error) {
    interstitialShowing_ = false;
    SuccessCallback onSuccess = std::exchange(onSuccessInterstitial_, nullptr);
    FailureCallback onFailure = std::exchange(onFailureInterstitial_, nullptr);
    if (!error) {
        if (onSuccess) onSuccess();
    } else if (onFailure) {
        onFailure(*error);
    }
}

bool AdManager::IsInterstitialLoaded() const { return adMediation_ && adMediation_->IsInterstitialLoaded(); }

void AdManager::HideInterstitial() {
    if (usesDummy_ && adMediation_) adMediation_->HideInterstitial(0.0f);
}

void AdManager::HandleInterstitialShown(const std::string& unitId) {
    ShowLog("OnInterstitialShown: " + unitId);
    // Disarms the start timeout.
    interstitialDisplayed_ = true;
    isInterstitialClicked_ = false;
    AnalyticsManager::Instance().SendEvent(DefaultEventKeys::StartInterstitialAdKey(), interstitialKey_);
    // The interval runs from the close of the previous ad to the start of this one; the first ad
    // has no earlier moment and sends none.
    if (datetimeOnLastInterstitial_) {
        const double seconds =
            std::chrono::duration<double>(Now() - *datetimeOnLastInterstitial_).count();
        std::ostringstream text;
        text << seconds;
        ShowLog("intersticial interval: " + text.str());
        AnalyticsManager::Instance().SendEvent(DefaultEventKeys::IntervalFromLastInterstitialKey(), seconds);
    }
}

void AdManager::HandleInterstitialHidden(const std::string& unitId) {
    ShowLog("OnInterstitialHidden: " + unitId);
    // The time and the game count are stored before the caller is answered, so a condition checked
    // from inside its callback already takes this ad into account.
    datetimeOnLastInterstitial_ = Now();
    totalGamesOnLastInterstitial_ = UserDataManager::Instance()->GetTotalGames();
    AnalyticsManager::Instance().SendEvent(DefaultEventKeys::EndInterstitialAdKey(), interstitialKey_);
    EndInterstitialShowing(std::nullopt);
    AfterRerequestInterval([this] {
        if (adMediation_) adMediation_->LoadInterstitial();
    });
}

// One event serves failed loads and failed shows, and interstitialShowing_ tells them apart.
// Either kind plans another load, so while loads keep failing the attempts go on at the rerequest
// interval.
void AdManager::HandleInterstitialFailed(const std::string& unitId, const std::string& error) {
    ShowLog("OnInterstitialFailed: " + unitId + " error: " + error);
    engine::Log::Warning(error);
    // A failure while an ad was asked to show means it did not play: its caller goes on.
    if (interstitialShowing_) EndInterstitialShowing(Error::FailedToShow);
    AfterRerequestInterval([this] {
        if (adMediation_) adMediation_->LoadInterstitial();
    });
}

// ---- rewarded video -------------------------------------------------------------------------

void AdManager::ShowRewardBasedVideo(RewardCallback onSuccess, FailureCallback onFailure) {
    ShowRewardBasedVideoWithKey(DefaultRewardKey, std::move(onSuccess), std::move(onFailure));
}

// Follows the banner's gates, then starts a showing like the interstitial's. The result comes in
// up to three events, shown, reward and hidden, and the last two may arrive in either order.
void AdManager::ShowRewardBasedVideoWithKey(const std::string& key, RewardCallback onSuccess,
                                            FailureCallback onFailure) {
    auto fail = [&](Error error) {
        if (onFailure) onFailure(error);
    };
    if (!isAvailable || !usesRewardBasedVideo) return fail(Error::NotAvailable);
    if (!IsConsentDecided()) {
        fail(Error::NotDecidedConsent);
        RequestConsent();
        return;
    }
    if (!ShouldShowAd(key)) return fail(Error::SkippedByConditionToShow);
    if (!isInitedAdUnits_ || !adMediation_) return fail(Error::NotInitedYet);
    // Refused before anything is stored, so the video in progress keeps its own caller.
    if (rewardShowing_) return fail(Error::NotLoadedYet);
    if (adMediation_->IsRewardedAdLoaded()) {
        rewardKey_ = key;
        onSuccessRewardBasedVideo_ = std::move(onSuccess);
        onFailureRewardBasedVideo_ = std::move(onFailure);
        // A reward that came in late for an earlier video must not pay for this one.
        TakeReward();
        rewardShowing_ = true;
        rewardDisplayed_ = false;
        rewardClosed_ = false;
        const uint64_t showing = ++rewardShowings_;
        AfterRealSeconds(showTimeout.ToTotalSeconds(), [this, showing] {
            // rewardClosed_ is tested too: a close without a shown event leaves rewardDisplayed_
            // false, and the wait for the reward must not be cut short by this timeout.
            if (!rewardShowing_ || rewardDisplayed_ || rewardClosed_ || rewardShowings_ != showing) return;
            engine::Log::Warning("AdManager: the rewarded video did not start in time: " + rewardKey_);
            FailRewardedShowing(Error::FailedToShow);
            AfterRerequestInterval([this] {
                if (adMediation_ && !adMediation_->IsRewardedAdLoaded()) adMediation_->LoadRewardedAd();
            });
        });
        adMediation_->ShowRewardedAd();
        return;
    }
    if (!onFailure) return;
    // Being offline is reported as such and sends no event; the not-loaded event is meant for a
    // video missing while online.
    if (!InternetReachable()) return fail(Error::NotInternetReachable);
    AnalyticsManager::Instance().SendEvent(DefaultEventKeys::NotLoadedRewardAdKey(), key);
    fail(Error::NotLoadedYet);
}

bool AdManager::IsRewardBasedVideoLoaded() const { return adMediation_ && adMediation_->IsRewardedAdLoaded(); }

void AdManager::HideRewardBasedVideo() {
    if (usesDummy_ && adMediation_) adMediation_->HideRewardedAd(0.0f, AdReward("Dummy", 1.0f));
}

// Reads and empties the reward under one lock, since a network may store one from its own thread.
// A stored reward is thus handed out once.
std::optional<AdReward> AdManager::TakeReward() {
    std::lock_guard<std::mutex> lock(rewardMutex_);
    return std::exchange(reward_, std::nullopt);
}

void AdManager::HandleRewardedShown(const std::string& unitId) {
    ShowLog("OnRewardedAdShown: " + unitId);
    rewardDisplayed_ = true;
    AnalyticsManager::Instance().SendEvent(DefaultEventKeys::StartRewardAdKey(), rewardKey_);
}

void AdManager::HandleRewardedHidden(const std::string& unitId) {
    ShowLog("OnRewardedAdHidden: " + unitId);
    // Planned before the outcome is known, so the next video is loaded on each path below.
    AfterRerequestInterval([this] {
        if (adMediation_) adMediation_->LoadRewardedAd();
    });
    std::optional<AdReward> reward = TakeReward();
    // With a reward in hand the video is settled at once. If no showing is open, for example
    // because the start timeout already failed it, the callbacks are empty and this just sends the
    // end event and resets the flags.
    if (reward || !rewardShowing_) return EndRewardedShowing(std::move(reward));
    // Some networks report the reward just after the close: wait for it a moment.
    rewardClosed_ = true;
    const uint64_t showing = rewardShowings_;
    AfterRealSeconds(rewardGracePeriod.ToTotalSeconds(), [this, showing] {
        // Whichever comes first settles the video. A reward within the grace period ends the
        // showing through HandleRewardArrived, and this check then fails. If none came, TakeReward
        // returns nothing and the caller hears SkippedByUser.
        if (rewardShowing_ && rewardClosed_ && rewardShowings_ == showing) EndRewardedShowing(TakeReward());
    });
}

// A reward that comes before the close stays in reward_ for HandleRewardedHidden; one that comes
// during the grace period ends the wait here. After that it stays stored until the next video's
// start discards it.
void AdManager::HandleRewardArrived() {
    if (rewardShowing_ && rewardClosed_) EndRewardedShowing(TakeReward());
}

void AdManager::EndRewardedShowing(std::optional<AdReward> reward) {
    // The reward alone decides the outcome: a video closed without one counts as skipped, however
    // long it ran.
    const bool watchedAll = reward.has_value();
    // Emptied before either is called, so a callback can start the next video without losing its
    // own callbacks.
    RewardCallback onSuccess = std::exchange(onSuccessRewardBasedVideo_, nullptr);
    FailureCallback onFailure = std::exchange(onFailureRewardBasedVideo_, nullptr);
    rewardShowing_ = false;
    rewardClosed_ = false;
    AnalyticsManager::Instance().SendEvent(DefaultEventKeys::EndRewardAdKey(), rewardKey_, watchedAll);
    if (reward) {
        if (onSuccess) {
            // Set before the callback, so GetTimeSpanFromLastRewardSuccess already counts from
            // this reward inside it.
            datetimeOnLastRewardSuccess_ = Now();
            onSuccess(*reward);
        }
    } else if (onFailure) {
        onFailure(Error::SkippedByUser);
    }
}

// Ends a video that did not play: the success callback is dropped uncalled, and no end event is
// sent, unlike in EndRewardedShowing.
void AdManager::FailRewardedShowing(Error error) {
    rewardShowing_ = false;
    rewardClosed_ = false;
    onSuccessRewardBasedVideo_ = nullptr;
    FailureCallback onFailure = std::exchange(onFailureRewardBasedVideo_, nullptr);
    if (onFailure) onFailure(error);
}

// A failure during the wait for a late reward leaves that wait alone, because the video has
// already closed and its reward may still come. It is then treated like a failed load, and another
// load is planned.
void AdManager::HandleRewardedFailed(const std::string& unitId, const std::string& error) {
    ShowLog("OnRewardedAdFailed: " + unitId + " error: " + error);
    engine::Log::Warning(error);
    // A failure while a video was asked to show means it did not play: nothing is paid.
    if (rewardShowing_ && !rewardClosed_) FailRewardedShowing(Error::FailedToShow);
    AfterRerequestInterval([this] {
        if (adMediation_) adMediation_->LoadRewardedAd();
    });
}

// ---- conditions ---------------------------------------------------------------------------

bool AdManager::ShouldShowAd(const std::string& key) const {
    // Conditions hold ads back and are not required: an empty key, or one without a condition, is
    // free to show.
    if (key.empty()) return true;
    auto it = conditionsToShow_.find(key);
    if (it == conditionsToShow_.end() || !it->second) return true;
    return it->second->IsSatisfied();
}

// Replaces the condition under the key. An empty key or a null condition is ignored, so this call
// can exchange a condition but not remove it.
void AdManager::SetConditionToShow(const std::string& key, Conditions::ConditionPtr condition) {
    if (key.empty() || !condition) return;
    conditionsToShow_[key] = std::move(condition);
}

void AdManager::SetConditionToShow(const std::string& key, Conditions::ConditionPtr condition, bool /*isInternal*/) {
    SetConditionToShow(key, std::move(condition));
}

Conditions::ConditionPtr AdManager::GetConditionToShow(const std::string& key) const {
    auto it = conditionsToShow_.find(key);
    return it == conditionsToShow_.end() ? nullptr : it->second;
}

// Gives the largest value of milliseconds until the first interstitial has closed, so compare the
// result and do not add to it, which would overflow.
std::chrono::milliseconds AdManager::GetTimeSpanFromLastInterstitial() const {
    return Since(datetimeOnLastInterstitial_);
}

std::chrono::milliseconds AdManager::GetTimeSpanFromLastRewardSuccess() const {
    return Since(datetimeOnLastRewardSuccess_);
}

// Moves the stored moments back by the span, which makes the ads look older: a moment 30 seconds
// old and a span of 60 seconds give 90. A moment not yet set stays unset.
void AdManager::OnResume(std::chrono::milliseconds span) {
    if (datetimeOnLastInterstitial_) *datetimeOnLastInterstitial_ -= span;
    if (datetimeOnLastRewardSuccess_) *datetimeOnLastRewardSuccess_ -= span;
}

}  // namespace Lumetta::Ads
