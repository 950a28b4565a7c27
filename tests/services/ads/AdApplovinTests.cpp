/*
 * Plays ads through AdManager and its AppLovin MAX adapter, with MaxSdkAds answering each ad unit
 * as a script tells it to. A test normally sets its scripts and settings, calls Start, shows an ad
 * by placement key, and then pumps so that the answers reach the main thread. Game time is moved
 * forward by hand wherever a retry, a time-out or the wait for a late reward matters. The
 * callbacks write into an Outcome and note their thread, and the tests compare these with the
 * expected result, the request counts and the logged events.
 */
#include "services/ads/ApplovinAdMediation.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "AdTestSupport.h"
#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "services/ads/MaxSdkAds.h"

namespace {

using adstest::Outcome;
using Lumetta::Ads::AdManager;
using Lumetta::Ads::AdPosition;
using Lumetta::Ads::AdReward;
using Lumetta::Ads::ApplovinAdMediation;
using Lumetta::Ads::MaxSdkAds;
using Error = AdManager::Error;
using Load = MaxSdkAds::LoadOutcome;
using Show = MaxSdkAds::ShowOutcome;
using Timing = MaxSdkAds::RewardTiming;

// These strings name the units both in the manager's settings and in the SDK's scripts and
// counters, so both sides must use the same text.
constexpr const char* BannerUnit = "banner-unit";
constexpr const char* InterstitialUnit = "inter-unit";
constexpr const char* RewardUnit = "reward-unit";

// An Android phone of a release build with the AppLovin ids set.
class AdApplovinTest : public adstest::AdTest {
protected:
    // The platform and ids are set before the ads start, because the adapter is made from them at
    // that point. Tests that need other settings change them between this and Start.
    void SetUp() override {
        AdTest::SetUp();
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        AdManager& ads = Ads();
        // The spaces around the id are deliberate: the adapter must report it as "banner-unit"
        // without them.
        ads.maxAdIdsForAndroid.BannerId = std::string(" ") + BannerUnit + " ";
        ads.maxAdIdsForAndroid.InterstitialId = InterstitialUnit;
        ads.maxAdIdsForAndroid.RewardedVideoId = RewardUnit;
        // GoogleTest runs SetUp and the test body on the same thread, so this is the thread the
        // callbacks are expected on.
        mainThread = std::this_thread::get_id();
    }

    static MaxSdkAds& Sdk() { return MaxSdkAds::Instance(); }
    // Gives null when the current adapter is of another type, so a test can also use it to check
    // which adapter was chosen.
    ApplovinAdMediation* Applovin() { return dynamic_cast<ApplovinAdMediation*>(Ads().adMediation()); }

    // The SDK's thread has answered and the main thread has taken the answers.
    static void Pump(int times = 2) {
        // Each round delivers the SDK's answers and then runs a frame that handles them. With two
        // rounds, a request made during the first frame can still be answered and handled in the
        // second.
        for (int i = 0; i < times; ++i) {
            MaxSdkAds::Instance().Flush();
            Frames(1);
        }
    }
    // With closes set to false the ad stays open until the test calls CloseAd, which leaves room
    // for clicks or a late reward. The label "coins" and amount 5 are what the rewarded tests
    // expect to be paid.
    static void Script(const char* unit, Load load, Show show = Show::Play, bool closes = true,
                       Timing reward = Timing::BeforeHidden) {
        MaxSdkAds::UnitScript script;
        script.load = load;
        script.show = show;
        script.closesByItself = closes;
        script.reward = reward;
        script.rewardLabel = "coins";
        script.rewardAmount = 5;
        MaxSdkAds::Instance().SetScript(unit, script);
    }
    // The pump lets the loads requested at start-up be answered, so a test begins with its ads
    // already filled or failed as scripted.
    AdManager& Start() {
        AdManager& ads = StartAds();
        Pump();
        return ads;
    }

    // Callbacks that also note the thread they ran on.
    AdManager::SuccessCallback Success(Outcome& o) {
        // The callback holds the Outcome by reference, so the Outcome must live until the ad has
        // given its answer.
        return [this, &o] {
            threads.push_back(std::this_thread::get_id());
            ++o.successes;
        };
    }
    AdManager::RewardCallback Reward(Outcome& o) {
        // A reward also counts as a success, so paid videos and finished interstitials are checked
        // through the same counter.
        return [this, &o](const AdReward& r) {
            threads.push_back(std::this_thread::get_id());
            ++o.successes;
            o.rewards.push_back(r);
        };
    }
    AdManager::FailureCallback Failure(Outcome& o) {
        return [this, &o](Error e) {
            threads.push_back(std::this_thread::get_id());
            ++o.failures;
            // Keeping the errors in a list lets one comparison with a one-element vector check
            // both the kind of error and that it came once.
            o.errors.push_back(e);
        };
    }
    // True for an empty list as well, so it proves nothing unless the test also checks that a
    // callback arrived.
    bool AllOnMainThread() const {
        for (auto id : threads)
            if (id != mainThread) return false;
        return true;
    }

    std::thread::id mainThread;
    // Gets one entry per callback made by the helpers above; the placement loops clear it before
    // each key.
    std::vector<std::thread::id> threads;
};

TEST_F(AdApplovinTest, AnAndroidReleaseBuildUsesTheAppLovinIdsTrimmed) {
    engine::LogCapture log;
    Start();
    ASSERT_NE(Applovin(), nullptr);
    EXPECT_EQ(Applovin()->ToString(), "SDK [B:banner-unit, I:inter-unit, R:reward-unit]");
    EXPECT_FALSE(Applovin()->ShouldShowLumettaCommonBannerBackground());
    EXPECT_TRUE(log.Contains("AdManager.InitAdMediation: ApplovinAdMediation"));
    // Interstitial and rewarded video are each requested once at start-up, before any caller asks
    // to show one.
    EXPECT_EQ(Sdk().LoadRequests(InterstitialUnit), 1);
    EXPECT_EQ(Sdk().LoadRequests(RewardUnit), 1);
    EXPECT_TRUE(Ads().IsInterstitialLoaded());
    EXPECT_TRUE(Ads().IsRewardBasedVideoLoaded());
    // The key is a setting; a missing one is said, never shown.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "AppLovin SDK key is not set"));
}

// The iOS ids are marked as Android ones while the platform is an iPhone. The mismatch logs the
// invalid-ids error and leaves an adapter whose ids all read "unexpected".
TEST_F(AdApplovinTest, WithoutAnIdSetForThePlatformTheAdsStayNotLoaded) {
    Ads().mediationType = Lumetta::Ads::AdMediationType::ApplovinMax;
    engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
    Ads().maxAdIdsForIos.Platform = Lumetta::Ads::AdPlatform::Android;
    engine::LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, AdManager::InvalidIdsError));
    EXPECT_EQ(Ads().adMediation()->ToString(), "SDK [B:unexpected, I:unexpected, R:unexpected]");
    Outcome outcome;
    Ads().ShowInterstitialWithKey("StageClear", outcome.Success(), outcome.Failure());
    // There is no pump after the show call, so the refusal must be heard without waiting for the
    // SDK.
    EXPECT_EQ(outcome.errors, std::vector<Error>{Error::NotLoadedYet});
}

// SetUp's interstitial id is still in place; the load request for "test-inter" shows that the test
// ids were taken instead.
TEST_F(AdApplovinTest, ADevelopmentBuildInDemoModeUsesTheTestIds) {
    engine::Application::SetDevelopmentBuild(true);
    Ads().maxTestAdIdsForAndroid.InterstitialId = "test-inter";
    Start();
    EXPECT_EQ(Applovin()->InterstitialId(), "test-inter");
    EXPECT_EQ(Sdk().LoadRequests("test-inter"), 1);
}

// Every placement the game uses, through every answer the network can give.
struct InterstitialCase {
    // Becomes the last part of the test's name, so it must be unique among the rows and made of
    // letters and digits.
    const char* name;
    Load load;
    Show show;
    // What the caller hears.
    bool succeeds;
    // Compared only when succeeds is false; successful rows carry Error::None as a filler.
    Error error;
    // Real seconds to wait before it does.
    float wait;
};

class AdApplovinInterstitialTest : public AdApplovinTest,
                                   public ::testing::WithParamInterface<InterstitialCase> {};

// All eight keys run on one started manager, so each placement also depends on the one before it
// having ended properly. An ad that stayed marked as showing, or was not loaded again, would make
// the next key fail.
TEST_P(AdApplovinInterstitialTest, EveryPlacementEndsInExactlyOneCallbackOnTheMainThread) {
    const InterstitialCase& c = GetParam();
    Script(InterstitialUnit, c.load, c.show);
    Start();
    const char* keys[] = {"StageClear", "StageClearWithRetry", "Retry", "LevelClear", "LevelClearWithRetry",
                          "ChangeBall", "ChangeBallWithRetry", "OnCancel"};
    for (const char* key : keys) {
        threads.clear();
        Outcome outcome;
        Ads().ShowInterstitialWithKey(key, Success(outcome), Failure(outcome));
        Pump();
        // Only the ShowTimeOut row waits here: the SDK never answers the show, so the failure is
        // heard only once 10.5 seconds have been let pass.
        if (c.wait > 0.0f) AdvanceGameTime(c.wait);
        Pump();
        EXPECT_EQ(outcome.calls(), 1) << key;
        EXPECT_EQ(outcome.successes, c.succeeds ? 1 : 0) << key;
        if (!c.succeeds) {
            EXPECT_EQ(outcome.errors, std::vector<Error>{c.error}) << key;
        }
        EXPECT_TRUE(AllOnMainThread()) << key;
        // The next one is loaded again after the delay.
        AdvanceGameTime(1.1f);
        Pump();
    }
}

// A failed load and an unanswered load look the same to the caller: in both, no ad is ready and
// the error is NotLoadedYet. FailedToShow is kept for ads that had loaded.
INSTANTIATE_TEST_SUITE_P(
    AdNetworkAnswers, AdApplovinInterstitialTest,
    ::testing::Values(InterstitialCase{"Fill", Load::Fill, Show::Play, true, Error::None, 0.0f},
                      InterstitialCase{"FailToLoad", Load::FailToLoad, Show::Play, false, Error::NotLoadedYet, 0.0f},
                      InterstitialCase{"LoadTimeOut", Load::TimeOut, Show::Play, false, Error::NotLoadedYet, 0.0f},
                      InterstitialCase{"FailToShow", Load::Fill, Show::FailToShow, false, Error::FailedToShow, 0.0f},
                      InterstitialCase{"ShowTimeOut", Load::Fill, Show::TimeOut, false, Error::FailedToShow, 10.5f}),
    [](const ::testing::TestParamInfo<InterstitialCase>& info) { return std::string(info.param.name); });

// Adds to the interstitial's choices the moment the reward arrives: before the close, after it, or
// not at all.
struct RewardedCase {
    const char* name;
    Load load;
    Show show;
    Timing reward;
    // Chooses which result is checked: the reward's label and amount when true, the error when
    // false.
    bool paid;
    Error error;
    float wait;
};

class AdApplovinRewardedTest : public AdApplovinTest, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(AdApplovinRewardedTest, EveryPlacementPaysOnceOrNothingOnTheMainThread) {
    const RewardedCase& c = GetParam();
    Script(RewardUnit, c.load, c.show, true, c.reward);
    Start();
    const char* keys[] = {"SkipStage", "ClaimCoin", "GetChestKey", "OpenBoxKey", "AddCoin", "default_reward"};
    for (const char* key : keys) {
        threads.clear();
        Outcome outcome;
        Ads().ShowRewardBasedVideoWithKey(key, Reward(outcome), Failure(outcome));
        Pump();
        if (c.wait > 0.0f) AdvanceGameTime(c.wait);
        Pump();
        EXPECT_EQ(outcome.calls(), 1) << key;
        if (c.paid) {
            // Must be an ASSERT, since the next lines read the first reward and the list would be
            // empty if nothing was paid.
            ASSERT_EQ(outcome.rewards.size(), 1u) << key;
            EXPECT_EQ(outcome.rewards[0].Label, "coins");
            EXPECT_EQ(outcome.rewards[0].Amount, 5.0f);
        } else {
            EXPECT_EQ(outcome.errors, std::vector<Error>{c.error}) << key;
        }
        EXPECT_TRUE(AllOnMainThread()) << key;
        // This lets the next video load and also outlasts the wait for a late reward, so a second
        // callback for the same showing would be caught below.
        AdvanceGameTime(1.1f);
        Pump();
        // Nothing more arrives later.
        EXPECT_EQ(outcome.calls(), 1) << key;
    }
}

// ClosedEarly needs 1.1 seconds because a close without a reward is not reported as skipped at
// once. RewardAfterClose needs none, as its reward arrives within the pumps.
INSTANTIATE_TEST_SUITE_P(
    AdNetworkAnswers, AdApplovinRewardedTest,
    ::testing::Values(
        RewardedCase{"RewardBeforeClose", Load::Fill, Show::Play, Timing::BeforeHidden, true, Error::None, 0.0f},
        RewardedCase{"RewardAfterClose", Load::Fill, Show::Play, Timing::AfterHidden, true, Error::None, 0.0f},
        RewardedCase{"ClosedEarly", Load::Fill, Show::Play, Timing::Never, false, Error::SkippedByUser, 1.1f},
        RewardedCase{"FailToLoad", Load::FailToLoad, Show::Play, Timing::BeforeHidden, false, Error::NotLoadedYet,
                     0.0f},
        RewardedCase{"FailToShow", Load::Fill, Show::FailToShow, Timing::BeforeHidden, false, Error::FailedToShow,
                     0.0f},
        RewardedCase{"ShowTimeOut", Load::Fill, Show::TimeOut, Timing::BeforeHidden, false, Error::FailedToShow,
                     10.5f}),
    [](const ::testing::TestParamInfo<RewardedCase>& info) { return std::string(info.param.name); });

TEST_F(AdApplovinTest, ARewardReportedJustAfterTheCloseIsStillPaidOnce) {
    // Closing and rewarding are both left to the test, so it can put them in the order it wants,
    // with frames in between.
    Script(RewardUnit, Load::Fill, Show::Play, false, Timing::Never);
    Start();
    Outcome outcome;
    Ads().ShowRewardBasedVideoWithKey("ClaimCoin", Reward(outcome), Failure(outcome));
    Pump();
    Sdk().CloseAd(RewardUnit);
    Pump();
    // The close was handled with no reward yet: the video waits for it a moment.
    EXPECT_EQ(outcome.calls(), 0);
    Sdk().GrantReward(RewardUnit);
    Pump();
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.failures, 0);
    // Runs past the end of the wait for a reward, to show that the wait does not add a
    // SkippedByUser failure to a video already paid.
    AdvanceGameTime(1.5f);
    Pump();
    EXPECT_EQ(outcome.calls(), 1);
    EXPECT_EQ(CountEvents("ad_reward_end"), 1);
    // The event's second value tells whether the video paid; the next test expects "False" for one
    // closed without a reward in time.
    EXPECT_EQ(LastEvent("ad_reward_end")->Text(1), "True");
}

TEST_F(AdApplovinTest, ARewardThatComesTooLatePaysNeitherThatVideoNorTheNext) {
    Script(RewardUnit, Load::Fill, Show::Play, false, Timing::Never);
    Start();
    Outcome first;
    Ads().ShowRewardBasedVideoWithKey("ClaimCoin", Reward(first), Failure(first));
    Pump();
    Sdk().CloseAd(RewardUnit);
    Pump();
    // Longer than the wait for a late reward, so the video is settled as skipped before the reward
    // is granted.
    AdvanceGameTime(1.2f);
    Pump();
    EXPECT_EQ(first.errors, std::vector<Error>{Error::SkippedByUser});
    EXPECT_EQ(LastEvent("ad_reward_end")->Text(1), "False");
    // The largest time span stands for no reward having succeeded yet, so a skipped video must
    // leave it unchanged.
    EXPECT_EQ(Ads().GetTimeSpanFromLastRewardSuccess(), std::chrono::milliseconds::max());
    // No video is waiting now. This reward must neither call the first video's callbacks again nor
    // be kept for the next one.
    Sdk().GrantReward(RewardUnit);
    Pump();
    EXPECT_EQ(first.calls(), 1);

    // The next video is closed early too: the stray reward does not pay it.
    Outcome second;
    Ads().ShowRewardBasedVideoWithKey("AddCoin", Reward(second), Failure(second));
    Pump();
    Sdk().CloseAd(RewardUnit);
    Pump();
    AdvanceGameTime(1.2f);
    Pump();
    EXPECT_EQ(second.errors, std::vector<Error>{Error::SkippedByUser});
    EXPECT_EQ(first.calls(), 1);
}

TEST_F(AdApplovinTest, ALoadThatAnswersLateFillsTheNextRequest) {
    // TimeOut leaves the load request open with no answer, so the test can answer it later by
    // hand.
    Script(InterstitialUnit, Load::TimeOut);
    Start();
    EXPECT_FALSE(Ads().IsInterstitialLoaded());
    // The late fill still counts: the interstitial becomes loaded and the show below succeeds.
    Sdk().AnswerPendingLoad(InterstitialUnit, true);
    Pump();
    EXPECT_TRUE(Ads().IsInterstitialLoaded());
    Outcome outcome;
    Ads().ShowInterstitialWithKey("StageClear", Success(outcome), Failure(outcome));
    Pump();
    EXPECT_EQ(outcome.successes, 1);
}

TEST_F(AdApplovinTest, ALoadFailureIsLoggedAndAskedAgainAfterTheDelayWithoutEnd) {
    Script(InterstitialUnit, Load::FailToLoad);
    engine::LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Failed:204"));
    EXPECT_EQ(Sdk().LoadRequests(InterstitialUnit), 1);
    // After 0.8 seconds the retry must not have been sent yet, so the count stays at 1.
    AdvanceGameTime(0.8f);
    Pump();
    EXPECT_EQ(Sdk().LoadRequests(InterstitialUnit), 1);
    // Each step of 1.05 seconds brings exactly one more request: the count goes to 2, 3 and 4.
    // Retries neither pile up nor stop after a few failures.
    for (int attempt = 2; attempt <= 4; ++attempt) {
        AdvanceGameTime(1.05f);
        Pump();
        EXPECT_EQ(Sdk().LoadRequests(InterstitialUnit), attempt);
    }
}

TEST_F(AdApplovinTest, ADisplayFailureSaysFailedToPlayAndTheNextAdIsLoadedAgain) {
    Script(InterstitialUnit, Load::Fill, Show::FailToShow);
    engine::LogCapture log;
    Start();
    Outcome outcome;
    Ads().ShowInterstitialWithKey("StageClear", Success(outcome), Failure(outcome));
    Pump();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "FailedToPlay:204"));
    EXPECT_EQ(outcome.errors, std::vector<Error>{Error::FailedToShow});
    EXPECT_FALSE(Ads().IsInterstitialLoaded());
    AdvanceGameTime(1.1f);
    Pump();
    EXPECT_EQ(Sdk().LoadRequests(InterstitialUnit), 2);
    EXPECT_TRUE(Ads().IsInterstitialLoaded());
}

TEST_F(AdApplovinTest, OneClickEventPerShowingOfAnInterstitial) {
    // The ad must not close by itself, or it would be gone before the clicks.
    Script(InterstitialUnit, Load::Fill, Show::Play, false);
    Start();
    for (int showing = 1; showing <= 2; ++showing) {
        Outcome outcome;
        Ads().ShowInterstitialWithKey("LevelClear", Success(outcome), Failure(outcome));
        Pump();
        Sdk().ClickAd(InterstitialUnit);
        // The second click on the same showing must add no event. The total is therefore 1 after
        // the first showing and 2 after the second, which also shows that the next showing counts
        // clicks afresh.
        Sdk().ClickAd(InterstitialUnit);
        Pump();
        Sdk().CloseAd(InterstitialUnit);
        Pump();
        EXPECT_EQ(outcome.successes, 1);
        EXPECT_EQ(CountEvents("ad_interstitial_click"), showing);
        AdvanceGameTime(1.1f);
        Pump();
    }
    EXPECT_EQ(LastEvent("ad_interstitial_click")->Text(0), "LevelClear");
    EXPECT_EQ(CountEvents("ad_interstitial_start"), 2);
    EXPECT_EQ(CountEvents("ad_interstitial_end"), 2);
    // An interval needs an earlier interstitial to measure from, so two showings give one event.
    EXPECT_EQ(CountEvents("interval_from_last_interstitial"), 1);
}

TEST_F(AdApplovinTest, OneClickEventPerShowingOfARewardedVideo) {
    // The reward timing stays at its default, BeforeHidden, so closing the video by hand still
    // pays it.
    Script(RewardUnit, Load::Fill, Show::Play, false);
    Start();
    Outcome outcome;
    Ads().ShowRewardBasedVideoWithKey("AddCoin", Reward(outcome), Failure(outcome));
    Pump();
    Sdk().ClickAd(RewardUnit);
    Sdk().ClickAd(RewardUnit);
    Pump();
    Sdk().CloseAd(RewardUnit);
    Pump();
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(CountEvents("ad_reward_click"), 1);
    EXPECT_EQ(LastEvent("ad_reward_click")->Text(0), "AddCoin");
}

TEST_F(AdApplovinTest, TheBannerIsMarkedShownOnlyOnceTheSdkReportsItLoaded) {
    // With no answer to the load, the banner exists in the SDK but is never reported as loaded.
    Script(BannerUnit, Load::TimeOut);
    // Set before Start because the banner is created during start-up and takes its colour then.
    Ads().bannerBackgroundColor = engine::Color(0.2f, 0.3f, 0.4f, 1.0f);
    Start();
    ApplovinAdMediation* applovin = Applovin();
    auto banner = Sdk().Banner(BannerUnit);
    ASSERT_TRUE(banner.has_value());
    EXPECT_EQ(banner->position, MaxSdkAds::AdViewPosition::BottomCenter);
    EXPECT_EQ(banner->backgroundColor, engine::Color(0.2f, 0.3f, 0.4f, 1.0f));
    // Asking for the banner is not enough to mark it shown while the SDK has not reported it
    // loaded.
    applovin->ShowBanner();
    EXPECT_FALSE(applovin->IsBannerShown());
    // Destroying a banner that never loaded does nothing.
    applovin->DestroyBanner();
    // Gives a wrongly sent destroy request time to take effect before the banner is looked up.
    Pump();
    EXPECT_TRUE(Sdk().Banner(BannerUnit).has_value());
    // MAX draws its own background: the manager's strip is not made.
    EXPECT_EQ(Ads().GetBannerBackground(), nullptr);
}

TEST_F(AdApplovinTest, ABannerLoadFailureReachesTheStoredFailureCallback) {
    Script(BannerUnit, Load::FailToLoad);
    // Without the banner at opening, the first load failure belongs to the request made below and
    // reaches its callbacks.
    Ads().showsBannerOnOpen = false;
    Start();
    Outcome outcome;
    Ads().ShowBannerWithKey("default_banner", AdPosition::TopLeft, Success(outcome), Failure(outcome));
    Pump();
    EXPECT_EQ(outcome.errors, std::vector<Error>{Error::FailedToLoad});
    EXPECT_FALSE(Ads().IsBannerShown());
    EXPECT_TRUE(AllOnMainThread());

    // The new script makes the next load succeed, so the same placement can be shown after an
    // earlier failure, with the new callbacks being the ones called.
    Script(BannerUnit, Load::Fill);
    Outcome again;
    Ads().ShowBannerWithKey("default_banner", AdPosition::TopLeft, Success(again), Failure(again));
    Pump();
    EXPECT_EQ(again.successes, 1);
    EXPECT_TRUE(Ads().IsBannerShown());
    EXPECT_EQ(Sdk().Banner(BannerUnit)->position, MaxSdkAds::AdViewPosition::TopLeft);
    EXPECT_TRUE(Sdk().Banner(BannerUnit)->shown);
    Sdk().ClickAd(BannerUnit);
    Pump();
    EXPECT_EQ(CountEvents("ad_banner_click"), 1);
}

TEST_F(AdApplovinTest, SdkPositionsFollowTheAdPositions) {
    using P = MaxSdkAds::AdViewPosition;
    // The last pair uses 42, which stands for a position outside the known ones; it must fall back
    // to Centered.
    const std::pair<AdPosition, P> pairs[] = {
        {AdPosition::TopLeft, P::TopLeft},         {AdPosition::TopCenter, P::TopCenter},
        {AdPosition::TopRight, P::TopRight},       {AdPosition::Centered, P::Centered},
        {AdPosition::BottomLeft, P::BottomLeft},   {AdPosition::BottomCenter, P::BottomCenter},
        {AdPosition::BottomRight, P::BottomRight}, {static_cast<AdPosition>(42), P::Centered}};
    for (const auto& [position, expected] : pairs)
        EXPECT_EQ(ApplovinAdMediation::ConvertToMaxAdPosition(position), expected);
    // Pins the number itself, which the pairs above would not notice changing.
    EXPECT_EQ(static_cast<int>(P::BottomCenter), 7);
}

TEST_F(AdApplovinTest, TheMediationDebuggerOpensOnlyForTheDemoAppOfADevelopmentBuild) {
    struct Case {
        const char* name;
        const char* demoId;
        bool development;
        int shown;
    };
    // The first row meets both conditions, the matching id and a development build; each other row
    // changes just one of them.
    const Case cases[] = {{"demo app, development", "com.dropstrike", true, 1},
                          {"demo app, release", "com.dropstrike", false, 0},
                          {"no demo id set", "", true, 0},
                          {"another app", "com.lumetta.demo", true, 0}};
    for (const Case& c : cases) {
        // The SDK objects and the manager are dropped for each case, so neither the initialised
        // state nor the debugger count carries over from the case before.
        Lumetta::Ads::MaxSdkAds::ResetInstance();
        Lumetta::Ads::MaxSdk::ResetInstance();
        AdManager::ForgetInstance();
        engine::Application::SetDevelopmentBuild(c.development);
        // Keeps the development rows on the ordinary ids, so the id set on the next line is used
        // in all four cases.
        Ads().modeInDevelopmentBuild = AdManager::AdMode::SameAsRelease;
        Ads().maxAdIdsForAndroid.InterstitialId = InterstitialUnit;
        Ads().demoApplicationIdentifier = c.demoId;
        Lumetta::MainThreadActionContainer::Instance();
        Ads().InitAdMediation();
        // The debugger count is read only after initialisation has finished; an earlier read could
        // give 0 whatever the settings are.
        ASSERT_TRUE(RunUntil([] { return Lumetta::Ads::MaxSdk::Instance().IsInitialized(); })) << c.name;
        EXPECT_EQ(Sdk().MediationDebuggerShown(), c.shown) << c.name;
    }
}

// The clone must be a separate adapter of the same type with the same platform and ids. For a type
// that cannot be cloned, Clone returns null and logs an error.
TEST(AdMediationClone, OnlyAppLovinAndMopubAdaptersCanBeCloned) {
    Lumetta::Ads::AdIds ids(Lumetta::Ads::AdMediationType::ApplovinMax, Lumetta::Ads::AdPlatform::Android);
    ids.InterstitialId = "i";
    auto applovin = Lumetta::Ads::CreateAdMediation(ids);
    auto copy = applovin->Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(dynamic_cast<ApplovinAdMediation*>(copy.get()), nullptr);
    EXPECT_EQ(copy->Platform(), engine::RuntimePlatform::Android);
    EXPECT_EQ(copy->InterstitialId(), "i");
    // Reuses the same ids with only the type changed, so the type alone decides the different
    // result.
    ids.Type = Lumetta::Ads::AdMediationType::AdmobOpenbidding;
    engine::LogCapture log;
    EXPECT_EQ(Lumetta::Ads::CreateAdMediation(ids)->Clone(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Unsupported AdMediation Type"));
}

}  // namespace
