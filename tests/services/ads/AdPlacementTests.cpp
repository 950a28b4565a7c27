/*
 * Checks when each named ad placement of the game may show, mostly by asking ShouldShowAd while
 * moving time and the play count. An interstitial key passes on either of two routes, and both
 * need 45 seconds since install. The time route adds 30 seconds since launch and 30 since the last
 * interstitial; the count route adds a number of games played since that ad. Install and last-ad
 * time follow AdvanceClock, launch time follows AdvanceGameTime. Rewarded keys have no condition.
 */
#include "framework/core/TavrinAdManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdTestSupport.h"
#include "services/app/UserDataManager.h"

namespace {

using adstest::Outcome;
using Lumetta::Ads::AdManager;
using Lumetta::UserDataManager;

// The lists group keys by the condition they share: these need five games on the count route, the
// WithRetry keys seven, and Retry, which stands alone, nine.
const std::vector<std::string> CleanKeys = {"LevelClear", "StageClear", "ChangeBall"};
const std::vector<std::string> WithRetryKeys = {"LevelClearWithRetry", "StageClearWithRetry", "ChangeBallWithRetry"};
const std::vector<std::string> RewardedKeys = {"AddCoin", "ClaimCoin", "GetChestKey", "OpenBoxKey", "SkipStage"};

// Seven keys in all: three, three and Retry.
std::vector<std::string> InterstitialKeys() {
    std::vector<std::string> keys = CleanKeys;
    keys.insert(keys.end(), WithRetryKeys.begin(), WithRetryKeys.end());
    keys.push_back("Retry");
    return keys;
}

class AdPlacementTest : public adstest::AdTest {
protected:
    void SetUp() override {
        AdTest::SetUp();
        // Comes before the placements, whose count rules depend on the games played.
        UserDataManager::Instance();  // installed now
        placements = TavrinAdManager::Instance();
        ASSERT_NE(placements, nullptr);
    }
    static void PlayGames(int n) { UserDataManager::Instance()->IncrementGamePlayCount(n); }
    // Needs started ads. The OnCancel key has no condition, so the ad shows whatever the time or
    // count. A failed ASSERT here leaves only this helper, and the calling test runs on.
    void CloseOneInterstitial() {
        Outcome outcome;
        Ads().ShowInterstitialWithKey("OnCancel", outcome.Success(), outcome.Failure());
        Frames(1);
        Ads().HideInterstitial();
        Frames(1);
        ASSERT_EQ(outcome.successes, 1);
    }

    TavrinAdManager* placements = nullptr;
};

// The getters and the expected names are matched by position, so a new key goes in the same place
// in both lists.
TEST_F(AdPlacementTest, TheTwelveKeysAreTheGamesPlacementNames) {
    const std::vector<std::string> keys = {
        TavrinAdManager::GetLevelClearKey(),  TavrinAdManager::GetLevelClearWithRetryKey(),
        TavrinAdManager::GetStageClearKey(),  TavrinAdManager::GetStageClearWithRetryKey(),
        TavrinAdManager::GetRetryKey(),       TavrinAdManager::GetChangeBallKey(),
        TavrinAdManager::GetChangeBallWithRetryKey(), TavrinAdManager::GetAddCoinKey(),
        TavrinAdManager::GetClaimCoinKey(),   TavrinAdManager::GetChestKeyKey(),
        TavrinAdManager::GetOpenBoxKey(),     TavrinAdManager::GetSkipKey()};
    EXPECT_EQ(keys, (std::vector<std::string>{"LevelClear", "LevelClearWithRetry", "StageClear",
                                              "StageClearWithRetry", "Retry", "ChangeBall", "ChangeBallWithRetry",
                                              "AddCoin", "ClaimCoin", "GetChestKey", "OpenBoxKey", "SkipStage"}));
}

TEST_F(AdPlacementTest, KeysOfOneSpacingShareOneConditionAndTheDefaultKeyKeepsItsOwn) {
    AdManager& ads = Ads();
    // Compares the condition objects themselves, not their rules, so two equal but separate
    // conditions would fail.
    for (const std::string& key : CleanKeys) EXPECT_EQ(ads.GetConditionToShow(key), ads.GetConditionToShow("StageClear"));
    for (const std::string& key : WithRetryKeys)
        EXPECT_EQ(ads.GetConditionToShow(key), ads.GetConditionToShow("StageClearWithRetry"));
    EXPECT_NE(ads.GetConditionToShow("StageClear"), ads.GetConditionToShow("StageClearWithRetry"));
    EXPECT_NE(ads.GetConditionToShow("Retry"), nullptr);
    EXPECT_NE(ads.GetConditionToShow(AdManager::DefaultInterstitialKey), nullptr);
    for (const std::string& key : RewardedKeys) EXPECT_EQ(ads.GetConditionToShow(key), nullptr) << key;
    // The text shows both routes: 45, 30 and 30 seconds, or 45 seconds and nine games.
    EXPECT_EQ(ads.GetConditionToShow("Retry")->ToString(),
              "[AnyCondition([AllCondition([IntervalCondition>=45Seconds],[IntervalCondition>=30Seconds],"
              "[IntervalCondition>=30Seconds])],[AllCondition([IntervalCondition>=45Seconds],[CountCondition>=9])])]");
}

TEST_F(AdPlacementTest, NoInterstitialInTheFirst45SecondsAfterInstallWhateverThePlayCount) {
    // Fifty games and 40 seconds since launch meet the other rules, so at 44 seconds only the
    // install rule refuses. One more second makes 45, which is enough.
    PlayGames(50);
    AdvanceGameTime(40.0f);
    AdvanceClock(44.0);
    for (const std::string& key : InterstitialKeys()) EXPECT_FALSE(Ads().ShouldShowAd(key)) << key;
    // The continue panel's cancel key has no condition.
    EXPECT_TRUE(Ads().ShouldShowAd("OnCancel"));
    AdvanceClock(1.0);
    for (const std::string& key : InterstitialKeys()) EXPECT_TRUE(Ads().ShouldShowAd(key)) << key;
}

TEST_F(AdPlacementTest, AfterInstallAndLaunchTimeAnInterstitialMayComeBetweenStages) {
    AdvanceClock(50.0);
    // One second short of the launch rule. No games are played, so the count route cannot help,
    // and 29 + 2 = 31 opens the time route.
    AdvanceGameTime(29.0f);
    EXPECT_FALSE(Ads().ShouldShowAd("StageClear"));
    AdvanceGameTime(2.0f);
    for (const std::string& key : InterstitialKeys()) EXPECT_TRUE(Ads().ShouldShowAd(key)) << key;
}

TEST_F(AdPlacementTest, SoonAfterAnInterstitialOnlyEnoughEndedStagesLetTheNextOneCome) {
    StartAds();
    // Puts the install and launch rules well behind, so only the rules that count from the last
    // interstitial decide below.
    AdvanceClock(100.0);
    AdvanceGameTime(60.0f);
    CloseOneInterstitial();
    // Ten seconds is short of the 30 that the time route needs, which leaves the count route
    // alone.
    AdvanceClock(10.0);
    struct Case {
        std::string key;
        int needed;
    };
    std::vector<Case> cases;
    for (const std::string& key : CleanKeys) cases.push_back({key, 5});
    for (const std::string& key : WithRetryKeys) cases.push_back({key, 7});
    cases.push_back({"Retry", 9});
    // No games came before the ad, so played equals the games since it closed. At seven, for
    // example, the first two groups pass and Retry still waits.
    for (int played = 0; played <= 9; ++played) {
        if (played > 0) PlayGames(1);
        for (const Case& c : cases)
            EXPECT_EQ(Ads().ShouldShowAd(c.key), played >= c.needed) << c.key << " after " << played << " stages";
    }
}

TEST_F(AdPlacementTest, ThirtySecondsAfterTheLastInterstitialTheTimeRuleAllowsAgain) {
    StartAds();
    AdvanceClock(100.0);
    AdvanceGameTime(60.0f);
    CloseOneInterstitial();
    // With no games played only the time route is open: 29 seconds refuses, and 29 + 1 = 30
    // allows.
    AdvanceClock(29.0);
    EXPECT_FALSE(Ads().ShouldShowAd("LevelClear"));
    AdvanceClock(1.0);
    for (const std::string& key : InterstitialKeys()) EXPECT_TRUE(Ads().ShouldShowAd(key)) << key;
}

TEST_F(AdPlacementTest, RewardedPlacementsAreNeverHeldBack) {
    // No games and no time since install, the state in which every interstitial key with a
    // condition is refused.
    PlayGames(0);
    for (const std::string& key : RewardedKeys) EXPECT_TRUE(Ads().ShouldShowAd(key)) << key;
    StartAds();
    Outcome outcome;
    Ads().ShowRewardBasedVideoWithKey("SkipStage", outcome.Reward(), outcome.Failure());
    Frames(1);
    Ads().HideRewardBasedVideo();
    Frames(1);
    EXPECT_EQ(outcome.successes, 1);
}

TEST_F(AdPlacementTest, ARefusedPlacementCallsItsFailureWithTheConditionsReason) {
    StartAds();
    Outcome outcome;
    // The ads are started but no time has passed since install, so the refusal comes from the
    // condition and not from a missing start.
    Ads().ShowInterstitialWithKey("Retry", outcome.Success(), outcome.Failure());
    EXPECT_EQ(outcome.errors, std::vector<AdManager::Error>{AdManager::Error::SkippedByConditionToShow});
}

}  // namespace
