/*
 * Checks the ad conditions, small objects that answer yes or no through IsSatisfied() and describe
 * themselves through ToString(). ConditionFactory builds constants, combinators, a random draw,
 * and leaves that compare a play count or an elapsed time with a threshold. The leaves depend on
 * live state kept by UserDataManager, the ad manager and the clocks, so a test can build a
 * condition once, move that state with PlayGames, AdvanceClock or CloseOneInterstitial, and ask
 * the same object again. Tests that show ads call StartAds first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AdTestSupport.h"
#include "engine/core/Random.h"
#include "services/ads/AllCondition.h"
#include "services/ads/AnyCondition.h"
#include "services/ads/ConditionFactory.h"
#include "services/ads/CountCondition.h"
#include "services/ads/DefaultConditionFactory.h"
#include "services/ads/IntervalCondition.h"
#include "services/ads/NotCondition.h"
#include "services/ads/ProbabilityCondition.h"
#include "services/app/UserDataManager.h"

namespace {

using Lumetta::ConfigTimeSpan;
using Lumetta::UserDataManager;
using Lumetta::Conditions::ConditionFactory;
using Lumetta::Conditions::ConditionPtr;
using Op = Lumetta::Calculator::CompareOperation;
using F = ConditionFactory;

class ConditionTest : public adstest::AdTest {
protected:
    // The base set-up has to run first. Touching UserDataManager here pins the moment that
    // IntervalFromInstall measures from; otherwise it would depend on when a test body first
    // reaches the manager.
    void SetUp() override {
        AdTest::SetUp();
        // Installed "now".
        UserDataManager::Instance();
    }
    static void PlayGames(int n) { UserDataManager::Instance()->IncrementGamePlayCount(n); }

    // Shows and closes one placeholder interstitial under a key without a condition.
    void CloseOneInterstitial() {
        // Callers run StartAds() beforehand. One frame follows the show and one the hide, so the
        // close is recorded before the caller starts measuring from it. A failing ASSERT leaves
        // only this helper, not the calling test.
        adstest::Outcome outcome;
        Ads().ShowInterstitialWithKey("free", outcome.Success(), outcome.Failure());
        Frames(1);
        Ads().HideInterstitial();
        Frames(1);
        ASSERT_EQ(outcome.successes, 1);
    }
};

// Counts how often a member is read, to see the combinators stop early.
ConditionPtr Counted(bool answer, int& reads) {
    // The counter is captured by reference and must outlive the condition; the answer is copied.
    return F::Wrapped([answer, &reads] {
        ++reads;
        return answer;
    });
}

TEST_F(ConditionTest, ConstantsAndCombinatorsFollowTheirTruthTables) {
    const ConditionPtr yes = F::Satisfied(), no = F::NonSatisfied();
    struct Case {
        const char* name;
        ConditionPtr condition;
        bool satisfied;
    };
    // The empty and null rows fix the edge rules. All of nothing is true and Any of nothing is
    // false, and null members are removed before judging, so All({nullptr, yes}) stays true.
    // Not(nullptr) is false rather than the opposite of a missing answer, and an empty wrapped
    // function is false too.
    const std::vector<Case> cases = {
        {"satisfied", yes, true},
        {"non-satisfied", no, false},
        {"all of nothing", F::All({}), true},
        {"any of nothing", F::Any({}), false},
        {"all true", F::All({yes, yes}), true},
        {"all with one false", F::All({yes, no, yes}), false},
        {"any with one true", F::Any({no, yes}), true},
        {"any all false", F::Any({no, no}), false},
        {"missing members are dropped (all)", F::All({nullptr, yes}), true},
        {"missing members are dropped (any)", F::Any({nullptr, nullptr}), false},
        {"not true", F::Not(yes), false},
        {"not false", F::Not(no), true},
        {"not of nothing", F::Not(nullptr), false},
        {"wrapped true", F::Wrapped([] { return true; }), true},
        {"wrapped empty", F::Wrapped(nullptr), false},
        {"probability 0", F::Probability(0.0f), false},
        {"probability below 0", F::Probability(-3.0f), false},
        {"probability 1", F::Probability(1.0f), true},
        {"probability above 1", F::Probability(7.5f), true},
    };
    for (const Case& c : cases) EXPECT_EQ(c.condition->IsSatisfied(), c.satisfied) << c.name;
}

TEST_F(ConditionTest, CombinatorsReadMembersInOrderAndStopOnceTheAnswerIsKnown) {
    int first = 0, second = 0, third = 0;
    // All goes on after the first true, is settled by the second false, and leaves the third
    // unread: 1, 1, 0. Any mirrors this with the answers swapped.
    EXPECT_FALSE(F::All({Counted(true, first), Counted(false, second), Counted(true, third)})->IsSatisfied());
    EXPECT_EQ(std::vector<int>({first, second, third}), std::vector<int>({1, 1, 0}));
    // The counters add up across calls, so they go back to zero before the second combinator is
    // measured.
    first = second = third = 0;
    EXPECT_TRUE(F::Any({Counted(false, first), Counted(true, second), Counted(false, third)})->IsSatisfied());
    EXPECT_EQ(std::vector<int>({first, second, third}), std::vector<int>({1, 1, 0}));
}

TEST_F(ConditionTest, AProbabilityIsClampedAndDrawsAgainstTheRate) {
    // The constructor clamps the rate itself, so 2.0 is held as 1.0 and -1.0 as 0.0.
    EXPECT_EQ(Lumetta::Conditions::ProbabilityCondition(2.0f).rate(), 1.0f);
    EXPECT_EQ(Lumetta::Conditions::ProbabilityCondition(-1.0f).rate(), 0.0f);
    // The generator's state is global. It is saved, seeded with a fixed value so the run repeats
    // exactly, and put back so that later draws are not affected by this test.
    const auto saved = engine::Random::state();
    engine::Random::InitState(7);
    const ConditionPtr half = F::Probability(0.5f);
    int satisfied = 0;
    // Each true adds 1. With a rate of 0.5 about 500 of 1000 are expected, with a standard
    // deviation near 16, so the bounds of 400 and 600 are very wide.
    for (int i = 0; i < 1000; ++i) satisfied += half->IsSatisfied();
    engine::Random::SetState(saved);
    // A fair draw: far from never and from always.
    EXPECT_GT(satisfied, 400);
    EXPECT_LT(satisfied, 600);
}

TEST_F(ConditionTest, TextFormsNameTheClassTheMarkAndTheThreshold) {
    EXPECT_EQ(F::PlayCountFromLastInterstitialAd(7, Op::GreaterThanOrEqualTo)->ToString(), "[CountCondition>=7]");
    // No comparison is passed here, so the text also fixes the default of PlayCountFromInstall as
    // less than or equal.
    EXPECT_EQ(F::PlayCountFromInstall(3)->ToString(), "[CountCondition<=3]");
    EXPECT_EQ(F::IntervalFromOpen(30, Op::Less)->ToString(), "[IntervalCondition<30Seconds]");
    // Not puts its member's text straight after its own name, without a separator. Constants print
    // without brackets of their own, while a leaf inside a combinator keeps its pair.
    EXPECT_EQ(F::Not(F::Satisfied())->ToString(), "[NotConditionSatisfiedCondition]");
    EXPECT_EQ(F::All({F::Satisfied(), F::NonSatisfied()})->ToString(),
              "[AllCondition(SatisfiedCondition,NonSatisfiedCondition)]");
    EXPECT_EQ(F::Any({F::PlayCountFromOpen(1, Op::Equal)})->ToString(), "[AnyCondition([CountCondition==1])]");
    EXPECT_EQ(F::Probability(0.25f)->ToString(), "[ProbabilityCondition0.25]");
}

// Each leaf against its threshold: the measured quantity is the left operand.
TEST_F(ConditionTest, PlayCountLeavesCompareTheirCountWithTheThreshold) {
    PlayGames(6);  // 6 in total and 6 in this run
    struct Case {
        const char* name;
        ConditionPtr condition;
        bool satisfied;
    };
    // The count of 6 stands on the left. The row with threshold 5 and the default compare shows
    // it: 6 <= 5 is false, whereas swapped operands would give 5 <= 6 and true.
    const std::vector<Case> cases = {
        {"install >= 6", F::PlayCountFromInstall(6, Op::GreaterThanOrEqualTo), true},
        {"install > 6", F::PlayCountFromInstall(6, Op::Greater), false},
        {"install <= 5 (default compare)", F::PlayCountFromInstall(5), false},
        {"open == 6", F::PlayCountFromOpen(6, Op::Equal), true},
        {"open != 6", F::PlayCountFromOpen(6, Op::NotEqual), false},
        {"open < 7", F::PlayCountFromOpen(7, Op::Less), true},
        // No interstitial yet: every game since install counts.
        {"last interstitial >= 5", F::PlayCountFromLastInterstitialAd(5, Op::GreaterThanOrEqualTo), true},
        {"last interstitial >= 7", F::PlayCountFromLastInterstitialAd(7, Op::GreaterThanOrEqualTo), false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.condition->IsSatisfied(), c.satisfied) << c.name;
}

TEST_F(ConditionTest, GamesOfEarlierRunsCountSinceInstallButNotSinceOpen) {
    // Writing the total directly stands for games of earlier runs, because it bypasses the
    // increment. Two more games then give 42 since install but only 2 since open.
    UserDataManager::Instance()->data.TotalGames = 40;
    PlayGames(2);
    EXPECT_TRUE(F::PlayCountFromInstall(42, Op::Equal)->IsSatisfied());
    EXPECT_TRUE(F::PlayCountFromOpen(2, Op::Equal)->IsSatisfied());
}

TEST_F(ConditionTest, GamesSinceTheLastInterstitialRestartAtItsClose) {
    StartAds();
    PlayGames(8);
    const ConditionPtr five = F::PlayCountFromLastInterstitialAd(5, Op::GreaterThanOrEqualTo);
    EXPECT_TRUE(five->IsSatisfied());
    CloseOneInterstitial();
    // The close stores the total of 8 as the new starting point. The same condition object then
    // sees 9 - 8 = 1 up to 13 - 8 = 5, and turns true only at the fifth game.
    EXPECT_EQ(Ads().GetTotalGamesOnLastInterstitial(), 8);
    for (int played = 1; played <= 5; ++played) {
        PlayGames(1);
        EXPECT_EQ(five->IsSatisfied(), played >= 5) << played << " games after the close";
    }
}

TEST_F(ConditionTest, IntervalLeavesCompareTimesSinceWithTheirSpan) {
    StartAds();
    // Before any interstitial or pay-out of the run the time since them is enormous.
    const ConditionPtr interstitial30 = F::IntervalFromLastInterstitialAd(30, Op::GreaterThanOrEqualTo);
    const ConditionPtr reward30 = F::IntervalFromLastRewardAdSuccess(30, Op::GreaterThanOrEqualTo);
    EXPECT_TRUE(interstitial30->IsSatisfied());
    EXPECT_TRUE(reward30->IsSatisfied());
    EXPECT_TRUE(F::IntervalFromLastInterstitialAd(ConfigTimeSpan::CreateFromTotalDays(3650), Op::Greater)->IsSatisfied());

    CloseOneInterstitial();
    // 29.5 seconds is short of 30, and the Equal check needs the span since the close to be
    // exactly 29,500 milliseconds. The further half second reaches the threshold, which is
    // inclusive.
    AdvanceClock(29.5);
    EXPECT_FALSE(interstitial30->IsSatisfied());
    EXPECT_TRUE(F::IntervalFromLastInterstitialAd(ConfigTimeSpan::CreateFromTotalMilliseconds(29'500), Op::Equal)
                    ->IsSatisfied());
    AdvanceClock(0.5);
    EXPECT_TRUE(interstitial30->IsSatisfied());
    EXPECT_TRUE(reward30->IsSatisfied());
}

TEST_F(ConditionTest, TimeSinceInstallFollowsTheWallClockAcrossMinutes) {
    const ConditionPtr installed45 = F::IntervalFromInstall(45, Op::GreaterThanOrEqualTo);
    const ConditionPtr withinAMinute = F::IntervalFromInstall(ConfigTimeSpan::CreateFromTotalMinutes(1), Op::Less);
    AdvanceClock(44);
    EXPECT_FALSE(installed45->IsSatisfied());
    EXPECT_TRUE(withinAMinute->IsSatisfied());
    AdvanceClock(1);
    EXPECT_TRUE(installed45->IsSatisfied());
    // The total is now 44 + 1 + 15 = 60 seconds, and 60 < 60 is false. Reading only the seconds
    // part of the span would give 0 and wrongly keep the condition true.
    AdvanceClock(15);
    EXPECT_FALSE(withinAMinute->IsSatisfied());
}

TEST_F(ConditionTest, TimeSinceOpenIsGameTimeSoSlowMotionStretchesIt) {
    const ConditionPtr launched30 = F::IntervalFromOpen(30, Op::GreaterThanOrEqualTo);
    engine::Time::SetTimeScale(0.5f);
    AdvanceGameTime(40.0f);  // 40 real seconds, 20 of game time
    EXPECT_FALSE(launched30->IsSatisfied());
    // The scale must be back at 1 before the next step: 20 + 10.5 = 30.5 passes 30, while at half
    // speed the sum would be only 25.25.
    engine::Time::SetTimeScale(1.0f);
    AdvanceGameTime(10.5f);
    EXPECT_TRUE(launched30->IsSatisfied());
}

TEST_F(ConditionTest, TheDefaultInterstitialConditionWantsTenSecondsSinceEitherAd) {
    const ConditionPtr standard =
        Lumetta::Conditions::DefaultConditionFactory::CreateDefaultConditionToShowInterstitalAds();
    // Both leaves print the same text, so the string cannot tell which ad each one watches. The
    // steps below show that by closing one kind at a time.
    EXPECT_EQ(standard->ToString(), "[AllCondition([IntervalCondition>=10Seconds],[IntervalCondition>=10Seconds])]");
    StartAds();
    EXPECT_TRUE(standard->IsSatisfied());
    CloseOneInterstitial();
    AdvanceClock(9);
    EXPECT_FALSE(standard->IsSatisfied());
    AdvanceClock(1);
    EXPECT_TRUE(standard->IsSatisfied());

    // A paid-out rewarded video holds it back as well.
    adstest::Outcome reward;
    // The interstitial is already 10 seconds old here, so its leaf stays true from now on and only
    // the reward leaf can hold the condition back. It does so at 5 seconds and lets go at 10.
    Ads().ShowRewardBasedVideoWithKey("free", reward.Reward(), reward.Failure());
    Frames(1);
    Ads().HideRewardBasedVideo();
    Frames(1);
    ASSERT_EQ(reward.successes, 1);
    AdvanceClock(5);
    EXPECT_FALSE(standard->IsSatisfied());
    AdvanceClock(5);
    EXPECT_TRUE(standard->IsSatisfied());
}

}  // namespace
