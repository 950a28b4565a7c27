/*
 * Drives the ad manager through its public requests, with placeholder ads playing the network's
 * part, and checks the callbacks, the analytics events and what is loaded afterwards. A typical
 * test starts the ads, makes a request that fills an Outcome, steps frames, closes the ad and
 * reads the Outcome. Refusals land inside the request call, while an interstitial or rewarded
 * video succeeds only once it is closed. Two clocks run apart: AdvanceGameTime moves the countdown
 * and the re-request delay, AdvanceClock the spans measured since the last ad. The consent tests
 * near the end swap the fixture's consent hooks for the real consent manager.
 */
#include "services/ads/AdManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdTestSupport.h"
#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "services/ads/BannerBackground.h"
#include "services/ads/ConditionFactory.h"
#include "services/ads/DummyAdMediation.h"
#include "services/ads/DummyAdsScreen.h"
#include "services/ads/DummyBannerView.h"
#include "services/app/UserDataManager.h"

namespace {

using adstest::Outcome;
using Lumetta::Ads::AdManager;
using Lumetta::Ads::AdReward;
using Lumetta::Ads::DummyAdMediation;
using Lumetta::Ads::DummyAdsScreen;
using Lumetta::Conditions::ConditionFactory;
using Error = AdManager::Error;

class AdManagerTest : public adstest::AdTest {
protected:
    // Null when there is no mediation or it is of another kind, so a test that uses the result
    // unchecked has to start the ads first.
    DummyAdMediation* Dummy() { return dynamic_cast<DummyAdMediation*>(Ads().adMediation()); }
    // Looked up anew on each call, so the result follows the current manager even after
    // ForgetInstance.
    DummyAdsScreen* Screen() { return Dummy() ? Dummy()->dummy() : nullptr; }

    // A placeholder interstitial under the key, closed by the player.
    Outcome WatchInterstitial(const std::string& key) {
        // The helper asserts nothing: a refused request still runs through the hide and both
        // frames and comes back with its error, so callers check successes themselves.
        Outcome outcome;
        Ads().ShowInterstitialWithKey(key, outcome.Success(), outcome.Failure());
        Frames(1);
        Ads().HideInterstitial();
        Frames(1);
        return outcome;
    }
    Outcome WatchRewarded(const std::string& key) {
        Outcome outcome;
        Ads().ShowRewardBasedVideoWithKey(key, outcome.Reward(), outcome.Failure());
        Frames(1);
        // Closes the video from code, which spares the test the countdown that the close button
        // waits for.
        Ads().HideRewardBasedVideo();
        Frames(1);
        return outcome;
    }
    // Past the re-request delay, so the next ad is loaded.
    void Reload() { AdvanceGameTime(Ads().intervalToRerequest.ToTotalSeconds() + 0.1f); }
};

// ---- refusals ---------------------------------------------------------------------------------

enum class Format { Banner, Interstitial, Rewarded };

// One row of the refusal table. With startAds false the ad units stay uninitialised, which is how
// the rows tell a start-up refusal from a condition refusal.
struct RefusalCase {
    const char* name;
    Format format;
    // Runs after the optional start and before the request, so a switch it turns off is turned off
    // on ads that are already running.
    std::function<void(AdManager&, adstest::AdTest&)> arrange;
    bool startAds;
    Error expected;
};

class AdRefusalTest : public AdManagerTest, public ::testing::WithParamInterface<RefusalCase> {};

// Makes one request per row and expects exactly one error, already recorded when the call returns.
TEST_P(AdRefusalTest, ARefusedRequestEndsInItsFailureCallbackAtOnceAndShowsNothing) {
    const RefusalCase& c = GetParam();
    AdManager& ads = Ads();
    if (c.startAds) StartAds();
    c.arrange(ads, *this);
    Outcome outcome;
    switch (c.format) {
        case Format::Banner: ads.ShowBannerWithKey("key", outcome.Success(), outcome.Failure()); break;
        case Format::Interstitial: ads.ShowInterstitialWithKey("key", outcome.Success(), outcome.Failure()); break;
        case Format::Rewarded: ads.ShowRewardBasedVideoWithKey("key", outcome.Reward(), outcome.Failure()); break;
    }
    // Inside the call, before any frame.
    ASSERT_EQ(outcome.errors, std::vector<Error>{c.expected});
    // Extra frames give a late second callback the chance to arrive; the total must still be one.
    Frames(3);
    EXPECT_EQ(outcome.calls(), 1);
    // Rows that never start the ads may have no placeholder screen, and then there is nothing that
    // could have been shown.
    if (DummyAdsScreen* screen = Screen()) {
        EXPECT_FALSE(screen->IsShown());
    }
}

// The condition is stored under the same "key" that the requests use; under another key it would
// not hold them back.
const auto refuse = [](AdManager& ads, adstest::AdTest&) {
    ads.SetConditionToShow("key", ConditionFactory::NonSatisfied());
};
// For rows where the missing start alone must cause the refusal.
const auto nothing = [](AdManager&, adstest::AdTest&) {};

// Rows with two reasons to refuse pin down which check comes first. BannerBeforeInit has both a
// refusing condition and no start and expects NotInitedYet, while the interstitial row with the
// same setup expects SkippedByConditionToShow. The row names become part of the test names, so
// they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    AdRequests, AdRefusalTest,
    ::testing::Values(
        RefusalCase{"BannerOff", Format::Banner, [](AdManager& a, adstest::AdTest&) { a.usesBanner = false; }, true,
                    Error::NotAvailable},
        RefusalCase{"InterstitialAdsOff", Format::Interstitial,
                    [](AdManager& a, adstest::AdTest&) { a.isAvailable = false; }, true, Error::NotAvailable},
        RefusalCase{"RewardedOff", Format::Rewarded,
                    [](AdManager& a, adstest::AdTest&) { a.usesRewardBasedVideo = false; }, true, Error::NotAvailable},
        RefusalCase{"BannerBeforeInit", Format::Banner, refuse, false, Error::NotInitedYet},
        RefusalCase{"BannerUnderCondition", Format::Banner, refuse, true, Error::SkippedByConditionToShow},
        // Interstitials and rewarded videos check the condition before the start-up.
        RefusalCase{"InterstitialUnderConditionBeforeInit", Format::Interstitial, refuse, false,
                    Error::SkippedByConditionToShow},
        RefusalCase{"InterstitialBeforeInit", Format::Interstitial, nothing, false, Error::NotInitedYet},
        RefusalCase{"RewardedUnderConditionBeforeInit", Format::Rewarded, refuse, false,
                    Error::SkippedByConditionToShow},
        RefusalCase{"RewardedBeforeInit", Format::Rewarded, nothing, false, Error::NotInitedYet}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(AdManagerTest, BeforeConsentIsDecidedEveryFormatIsRefusedAndAsksForTheDecision) {
    // Set before the start, so the ads come up with the decision still open.
    consentDecided = false;
    StartAds();
    // Reset after the start, so that only requests for the decision made by the three ad calls
    // below are counted.
    consentRequests = 0;
    Outcome banner, interstitial, rewarded;
    Ads().ShowBanner(banner.Success(), banner.Failure());
    Ads().ShowInterstitial(interstitial.Success(), interstitial.Failure());
    Ads().ShowRewardBasedVideo(rewarded.Reward(), rewarded.Failure());
    for (const Outcome* o : {&banner, &interstitial, &rewarded})
        EXPECT_EQ(o->errors, std::vector<Error>{Error::NotDecidedConsent});
    // One per refused call: banner, interstitial and rewarded video make three.
    EXPECT_EQ(consentRequests, 3);
    Frames(2);
    EXPECT_FALSE(Screen()->IsShown());
    // Not even the banner event that otherwise accompanies the start is sent while consent is
    // open.
    EXPECT_TRUE(AdEvents().empty());
}

TEST_F(AdManagerTest, AnInterstitialNotLoadedReportsWhetherTheNetworkIsReachable) {
    StartAds();
    // Shown once, so none is loaded until the re-request.
    ASSERT_EQ(WatchInterstitial("free").successes, 1);
    // Drops the events of the start and of the first ad, so the counts below begin at zero.
    recorder->sent.clear();

    Outcome reachable;
    Ads().ShowInterstitialWithKey("StageClear", reachable.Success(), reachable.Failure());
    EXPECT_EQ(reachable.errors, std::vector<Error>{Error::NotLoadedYet});
    ASSERT_NE(LastEvent("ad_interstitial_notloaded"), nullptr);
    EXPECT_EQ(LastEvent("ad_interstitial_notloaded")->Text(0), "StageClear");
    // The event goes out even without a failure callback.
    Ads().ShowInterstitialWithKey("Retry", nullptr, nullptr);
    // One event for StageClear and one for Retry.
    EXPECT_EQ(CountEvents("ad_interstitial_notloaded"), 2);

    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    Outcome offline;
    Ads().ShowInterstitialWithKey("StageClear", offline.Success(), offline.Failure());
    EXPECT_EQ(offline.errors, std::vector<Error>{Error::NotInternetReachable});
    // Still two: the offline refusal reaches its callback but sends no event, so the event counts
    // only ads missing while the network is reachable.
    EXPECT_EQ(CountEvents("ad_interstitial_notloaded"), 2);
}

// Differs from the interstitial, whose event goes out with or without a failure callback: here the
// event depends on the callback being given.
TEST_F(AdManagerTest, ARewardedVideoNotLoadedWithoutAFailureCallbackDoesNothingAndSendsNothing) {
    StartAds();
    ASSERT_EQ(WatchRewarded("free").successes, 1);
    recorder->sent.clear();
    int paid = 0;
    // A reward callback alone is not enough to hear of the refusal; it must stay silent, since
    // calling it would pay out for an ad nobody saw.
    Ads().ShowRewardBasedVideoWithKey("ClaimCoin", [&](const AdReward&) { ++paid; }, nullptr);
    Frames(2);
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(AdEvents().empty());

    Outcome withFailure;
    Ads().ShowRewardBasedVideoWithKey("ClaimCoin", withFailure.Reward(), withFailure.Failure());
    EXPECT_EQ(withFailure.errors, std::vector<Error>{Error::NotLoadedYet});
    // The same request with a failure callback sends the event, so the silence above came from the
    // null callback and not from the key.
    EXPECT_EQ(AdEvents(), std::vector<std::string>{"ad_reward_notloaded"});
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    Outcome offline;
    Ads().ShowRewardBasedVideoWithKey("ClaimCoin", offline.Reward(), offline.Failure());
    EXPECT_EQ(offline.errors, std::vector<Error>{Error::NotInternetReachable});
    EXPECT_EQ(CountEvents("ad_reward_notloaded"), 1);
}

// ---- the placeholder ads -------------------------------------------------------------------------

TEST_F(AdManagerTest, OnTheDesktopThePlaceholderAdsStandInForTheNetwork) {
    // Created before the start, because the lines checked below are written while the mediation
    // and the ad units are set up.
    engine::LogCapture log;
    StartAds();
    ASSERT_NE(Dummy(), nullptr);
    EXPECT_TRUE(Ads().UsesDummyAds());
    EXPECT_TRUE(log.Contains("AdManager.InitAdMediation: DummyAdMediation"));
    EXPECT_TRUE(log.Contains("AdManager.InitAdUnits: DummyAdMediation"));
    ASSERT_NE(Screen(), nullptr);
    EXPECT_FALSE(Screen()->IsShown());
    EXPECT_TRUE(Ads().IsInterstitialLoaded());
    EXPECT_TRUE(Ads().IsRewardBasedVideoLoaded());
}

// Walks through the whole life of an interstitial by its close button, where the other tests close
// it from code. Success means closed, not shown: no callback has run while the ad is on screen.
TEST_F(AdManagerTest, AnInterstitialCallsBackOnceWhenThePlayerClosesIt) {
    StartAds();
    Outcome outcome;
    Ads().ShowInterstitialWithKey("StageClear", outcome.Success(), outcome.Failure());
    Frames(1);
    ASSERT_TRUE(Screen()->IsShown());
    EXPECT_EQ(Screen()->TitleText(), "Dummy Interstitial Ad");
    EXPECT_EQ(Screen()->CountdownText(), "Close in 3");
    EXPECT_EQ(outcome.calls(), 0);

    // The close button takes taps only after the countdown.
    Screen()->OnClickCloseButton();
    // The early tap must be dropped and not remembered, or the ad would close by itself when the
    // countdown ends.
    Frames(2);
    EXPECT_TRUE(Screen()->IsShown());
    // With the three frames before, 67 have passed, enough to move the label from 3 to 2.
    Frames(64);
    EXPECT_EQ(Screen()->CountdownText(), "Close in 2");
    // Longer than the full count of three seconds, so the countdown is over however much the
    // frames above used up.
    AdvanceGameTime(3.1f);
    EXPECT_EQ(Screen()->CountdownText(), "");
    EXPECT_TRUE(Screen()->CanClose());
    Screen()->OnClickCloseButton();
    Frames(1);
    EXPECT_FALSE(Screen()->IsShown());
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.failures, 0);
    // The banner event comes first because the banner opens with the start; the other two enclose
    // the interstitial.
    EXPECT_EQ(AdEvents(), (std::vector<std::string>{"ad_banner_show", "ad_interstitial_start", "ad_interstitial_end"}));
    EXPECT_EQ(LastEvent("ad_interstitial_end")->Text(0), "StageClear");
    // A second close changes nothing.
    Ads().HideInterstitial();
    // Frames after the repeated close let a second success surface if one had been queued.
    Frames(2);
    EXPECT_EQ(outcome.calls(), 1);
}

TEST_F(AdManagerTest, TheSecondInterstitialOfARunReportsTheSecondsSinceTheFirstClosed) {
    StartAds();
    ASSERT_EQ(WatchInterstitial("StageClear").successes, 1);
    // The first interstitial has no earlier one to measure from, so it sends no interval.
    EXPECT_EQ(CountEvents("interval_from_last_interstitial"), 0);
    Reload();
    // Reload moved game time only, so the clock has gained exactly 42 seconds since the first
    // close, and the event must carry 42.0.
    AdvanceClock(42.0);
    ASSERT_EQ(WatchInterstitial("LevelClear").successes, 1);
    const auto* interval = LastEvent("interval_from_last_interstitial");
    ASSERT_NE(interval, nullptr);
    EXPECT_EQ(interval->parameterNames, std::vector<std::string>{"interval"});
    // std::get throws if the value is not held as a double, so the test also fixes the type of the
    // parameter.
    EXPECT_DOUBLE_EQ(std::get<double>(interval->values.at(0)), 42.0);
}

TEST_F(AdManagerTest, ClosingAnInterstitialRecordsTheTimeAndTheGamesPlayed) {
    StartAds();
    // Counted before the ad closes, because the close stores the total of that moment.
    Lumetta::UserDataManager::Instance()->IncrementGamePlayCount(12);
    ASSERT_EQ(WatchInterstitial("StageClear").successes, 1);
    EXPECT_EQ(Ads().GetTotalGamesOnLastInterstitial(), 12);
    AdvanceClock(5);
    EXPECT_EQ(Ads().GetTimeSpanFromLastInterstitial(), std::chrono::seconds(5));
    // Time away counts a second time.
    Ads().OnResume(std::chrono::seconds(60));
    // Five seconds on the clock plus the sixty reported as time away make 65.
    EXPECT_EQ(Ads().GetTimeSpanFromLastInterstitial(), std::chrono::seconds(65));
    // Still never for the rewarded video, whatever the time away.
    EXPECT_EQ(Ads().GetTimeSpanFromLastRewardSuccess(), std::chrono::milliseconds::max());
}

// Goes through the app's suspend and resume events, where the test above calls OnResume directly.
TEST_F(AdManagerTest, TheResumeEventOfTheAppMovesTheLastAdTimesBack) {
    StartAds();
    ASSERT_EQ(WatchInterstitial("StageClear").successes, 1);
    Lumetta::ApplicationStatusDetector* detector = Lumetta::ApplicationStatusDetector::Instance();
    detector->Suspend();
    AdvanceClock(60);
    detector->Resume();
    // The clock moved 60 seconds during the suspension and the resume takes the last ad time back
    // by another 60, which gives 120.
    EXPECT_EQ(Ads().GetTimeSpanFromLastInterstitial(), std::chrono::seconds(120));
}

TEST_F(AdManagerTest, UnderTheDefaultKeyAnInterstitialWaitsTenSecondsAfterEitherAd) {
    StartAds();
    Outcome first = WatchInterstitial(AdManager::DefaultInterstitialKey);
    ASSERT_EQ(first.successes, 1);
    // Loads the next ad, so the refusal below can come only from the condition and not from
    // NotLoadedYet.
    Reload();
    Outcome early;
    Ads().ShowInterstitial(early.Success(), early.Failure());
    EXPECT_EQ(early.errors, std::vector<Error>{Error::SkippedByConditionToShow});
    // A key without a condition is not held back.
    EXPECT_EQ(WatchInterstitial("OnCancel").successes, 1);
    Reload();
    // The OnCancel ad restarted the wait when it closed, and Reload does not move this clock.
    // Exactly ten seconds have passed, so the limit itself counts as enough.
    AdvanceClock(10);
    EXPECT_EQ(WatchInterstitial(AdManager::DefaultInterstitialKey).successes, 1);
}

TEST_F(AdManagerTest, ARewardedVideoPaysOnceWhenItClosesAndRecordsThePayOut) {
    StartAds();
    Outcome outcome;
    Ads().ShowRewardBasedVideoWithKey("ClaimCoin", outcome.Reward(), outcome.Failure());
    Frames(1);
    ASSERT_TRUE(Screen()->IsShown());
    EXPECT_EQ(Screen()->TitleText(), "Dummy Rewarded Ad");
    EXPECT_EQ(outcome.calls(), 0);
    // A second request while one plays is refused and keeps the first one's callbacks.
    Outcome second;
    Ads().ShowRewardBasedVideoWithKey("AddCoin", second.Reward(), second.Failure());
    // The one loaded video is already playing, so the refusal reads as not loaded; there is no
    // separate error for a busy ad.
    EXPECT_EQ(second.errors, std::vector<Error>{Error::NotLoadedYet});

    Ads().HideRewardBasedVideo();
    Frames(1);
    // A repeated close must not pay again, which the single success and the single end event below
    // confirm.
    Ads().HideRewardBasedVideo();
    Frames(3);
    ASSERT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.failures, 0);
    EXPECT_EQ(outcome.rewards.at(0).Label, "Dummy");
    EXPECT_EQ(outcome.rewards.at(0).Amount, 1.0f);
    // Zero because the clock has not moved since the pay-out; before any pay-out the span is the
    // largest milliseconds value instead.
    EXPECT_EQ(Ads().GetTimeSpanFromLastRewardSuccess(), std::chrono::milliseconds(0));
    const auto* end = LastEvent("ad_reward_end");
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->parameterNames, (std::vector<std::string>{"ad_key", "ad_watch_all"}));
    EXPECT_EQ(end->Text(0), "ClaimCoin");
    // The flag travels as the text "True", not as a boolean, and the spelling is part of the
    // event.
    EXPECT_EQ(end->Text(1), "True");
    EXPECT_EQ(CountEvents("ad_reward_start"), 1);
    EXPECT_EQ(CountEvents("ad_reward_end"), 1);
}

TEST_F(AdManagerTest, TheNextAdIsAskedForOnlyAfterTheDelayThatFollowsAClose) {
    // Changed before the start, so both formats run under the two-second delay from their first
    // ad.
    Ads().intervalToRerequest = Lumetta::ConfigTimeSpan::CreateFromTotalSeconds(2);
    StartAds();
    ASSERT_EQ(WatchInterstitial("StageClear").successes, 1);
    ASSERT_EQ(WatchRewarded("ClaimCoin").successes, 1);
    EXPECT_FALSE(Ads().IsInterstitialLoaded());
    EXPECT_FALSE(Ads().IsRewardBasedVideoLoaded());
    // 1.8 seconds is short of the delay and 0.3 more makes 2.1. The gap on the early side leaves
    // room for the frames the two helpers have already run.
    AdvanceGameTime(1.8f);
    EXPECT_FALSE(Ads().IsInterstitialLoaded());
    EXPECT_FALSE(Ads().IsRewardBasedVideoLoaded());
    AdvanceGameTime(0.3f);
    EXPECT_TRUE(Ads().IsInterstitialLoaded());
    EXPECT_TRUE(Ads().IsRewardBasedVideoLoaded());
}

TEST_F(AdManagerTest, ADelayBelowOneSecondIsRaisedToOne) {
    // With the floor of one second, 0.9 seconds must still find nothing loaded and 0.9 + 0.2 = 1.1
    // must find the next ad.
    Ads().intervalToRerequest = Lumetta::ConfigTimeSpan::Zero();
    StartAds();
    ASSERT_EQ(WatchInterstitial("StageClear").successes, 1);
    AdvanceGameTime(0.9f);
    EXPECT_FALSE(Ads().IsInterstitialLoaded());
    AdvanceGameTime(0.2f);
    EXPECT_TRUE(Ads().IsInterstitialLoaded());
}

// ---- banner --------------------------------------------------------------------------------------

TEST_F(AdManagerTest, TheBannerShowsOnOpenWithItsStripBehindIt) {
    StartAds();
    Frames(1);
    EXPECT_TRUE(Ads().IsBannerShown());
    // The test has requested no banner yet; the start itself shows it under the default key.
    const auto* show = LastEvent("ad_banner_show");
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->Text(0), AdManager::DefaultBannerKey);
    ASSERT_NE(Dummy()->banner(), nullptr);
    EXPECT_TRUE(Dummy()->banner()->IsShown());
    Lumetta::Ads::BannerBackground* background = Ads().GetBannerBackground();
    ASSERT_NE(background, nullptr);
    EXPECT_TRUE(background->IsShown());
    EXPECT_EQ(background->color, engine::Color::white);

    // Hiding keeps the strip object alive: the same pointer is read again here and after the next
    // show.
    Ads().HideBanner();
    EXPECT_FALSE(background->IsShown());
    EXPECT_FALSE(Dummy()->banner()->IsShown());
    Outcome again;
    Ads().ShowBanner(Lumetta::Ads::AdPosition::TopCenter, again.Success(), again.Failure());
    Frames(1);
    // Unlike the full-screen formats, a banner reports success while it is on screen, without
    // being closed.
    EXPECT_EQ(again.successes, 1);
    EXPECT_EQ(Ads().BannerPosition(), Lumetta::Ads::AdPosition::TopCenter);
    EXPECT_TRUE(background->IsShown());
    // Destroying removes the strip as well, so the pointer held above is not read from here on.
    Ads().DestroyBanner();
    Frames(1);
    EXPECT_EQ(Ads().GetBannerBackground(), nullptr);
}

// ---- the consent wait ----------------------------------------------------------------------------

class AdConsentTest : public AdManagerTest {
protected:
    // The order matters: the base set-up comes first because the steps after it replace what it
    // arranged.
    void SetUp() override {
        AdManagerTest::SetUp();
        // The real consent manager decides, for a game with ad settings.
        AdManager::ResetConsentHooks();
        WriteSettings("AdManager", "{}");
        // Last, so that the next call to Ads() creates a manager that sees the reset hooks and the
        // new settings.
        AdManager::ForgetInstance();
    }
    static Lumetta::Consent::ConsentManager& Consent() { return *Lumetta::Consent::ConsentManager::Instance(); }
};

// Never calls StartAds: the refused request alone sets the consent flow going, and the flow then
// starts the ads.
TEST_F(AdConsentTest, AdsWaitForTheConsentManagerWhichStartsThemOnceTheNetworkReports) {
    Outcome early;
    Ads().ShowInterstitialWithKey("StageClear", early.Success(), early.Failure());
    // The request started the consent flow; the network answers from its thread.
    EXPECT_EQ(early.errors, std::vector<Error>{Error::NotDecidedConsent});
    EXPECT_FALSE(Ads().IsInitedAdUnits());
    // Polls for the result instead of stepping a fixed number of frames, since the answer comes
    // from another thread at no fixed frame.
    ASSERT_TRUE(RunUntil([&] { return Ads().IsInitedAdUnits(); }));
    EXPECT_TRUE(Ads().IsInitedAdMediation());
    EXPECT_TRUE(Consent().IsDecided());
    // The early refusal leaves nothing behind; the same key works once consent is decided.
    EXPECT_EQ(WatchInterstitial("StageClear").successes, 1);
}

TEST_F(AdConsentTest, WhenTheNetworkCannotTellTheAdsStartButEveryRequestStillWaits) {
    // Set before Init, so the consent flow finds this state when it asks.
    Lumetta::Ads::MaxSdk::Instance().SetConsentDialogState(0);
    Consent().Init();
    // Starting the ads and deciding consent are separate: the units come up here, yet the request
    // below is still refused for want of a decision.
    ASSERT_TRUE(RunUntil([&] { return Ads().IsInitedAdUnits(); }));
    Outcome outcome;
    Ads().ShowRewardBasedVideoWithKey("ClaimCoin", outcome.Reward(), outcome.Failure());
    EXPECT_EQ(outcome.errors, std::vector<Error>{Error::NotDecidedConsent});
    Frames(2);
    EXPECT_FALSE(Screen()->IsShown());
}

}  // namespace

namespace {

TEST_F(AdManagerTest, TheEventLogIsWrittenOnlyWhenAskedForInADevelopmentBuild) {
    for (bool development : {true, false}) {
        // Each pass gets a fresh manager, so nothing set up under the previous build flag carries
        // over.
        AdManager::ForgetInstance();
        engine::Application::SetDevelopmentBuild(development);
        // On in both passes, which leaves the build flag as the only difference between them.
        Ads().showsDebugLog = true;
        // Scoped to one pass; a shared capture would still hold the lines of the development pass
        // when the second one expects none.
        engine::LogCapture log;
        StartAds();
        ASSERT_EQ(WatchInterstitial("StageClear").successes, 1);
        EXPECT_EQ(log.Contains("OnInterstitialShown: "), development);
        EXPECT_EQ(log.Contains("OnInterstitialHidden: "), development);
        EXPECT_EQ(log.Contains("OnBannerLoaded: "), development);
    }
}

// Reads the game's real settings instead of the fixture's, so a changed value there has to be
// changed here too.
TEST_F(AdManagerTest, TheShippedSettingsReadWithTheirValues) {
    engine::Resources::SetAssetsRoot(originalAssets_);
    // Drops what was cached under the fixture's asset root; otherwise the load could return that
    // instead of the shipped data.
    engine::Resources::UnloadAll();
    engine::LogCapture log;
    AdManager* shipped = AdManager::LoadFromResources();
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_TRUE(shipped->isAvailable);
    EXPECT_EQ(shipped->intervalToRerequest, Lumetta::ConfigTimeSpan::CreateFromTotalSeconds(1));
    EXPECT_EQ(shipped->mediationType, Lumetta::Ads::AdMediationType::ApplovinMax);
    EXPECT_EQ(shipped->bannerPosition, Lumetta::Ads::AdPosition::BottomCenter);
    EXPECT_EQ(shipped->maxAdIdsForAndroid.Platform, Lumetta::Ads::AdPlatform::Android);
    EXPECT_EQ(shipped->maxAdIdsForIos.Type, Lumetta::Ads::AdMediationType::ApplovinMax);
    EXPECT_TRUE(shipped->admobAdIdsForIos.ShouldShowLumettaCommonBannerBackground);
    EXPECT_EQ(shipped->admobTestAdIdsForAndroid.InterstitialId, "ca-app-pub-3940256099942544/1033173712");
    EXPECT_EQ(shipped->modeInDevelopmentBuild, AdManager::AdMode::Demo);
    EXPECT_FALSE(shipped->showsDebugLog);
    // Its templates exist.
    for (const std::string& path :
         {shipped->bannerBackgroundPrefab, shipped->dummyInsterstitialAdsPrefab, shipped->dummyBannerPrefab})
        EXPECT_NE(engine::Resources::LoadTemplate(path), nullptr) << path;
    // Checked a second time because the template loads above may log errors of their own.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

}  // namespace
