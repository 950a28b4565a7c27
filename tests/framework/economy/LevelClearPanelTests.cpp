/*
 * Drives a built level-clear screen from its opening to the way out and checks what it shows,
 * pays, saves and asks of the game. A test sets the level, flags and saved amounts, calls Build,
 * opens the panel and lets frames pass, then calls the tap handlers directly and reads the
 * recorders. The level and the saved amounts are set before Build, while nextVideo may change
 * right up to a tap. The parameterized suites run one body over tables of levels, keys, retries
 * and skips.
 */
#include "framework/economy/LevelClearPanel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "LevelClearTestSupport.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace {

using Lumetta::IOUtility::EncryptedPrefs;
using levelcleartest::Ad;
using levelcleartest::LevelClearTest;

// The waits add up, as each one goes on from the last frame: the price shows by about 1.1 s, the
// balance is paid by 2.1 s (100 + 30 = 130) and the next button comes by 2.7 s.
TEST_F(LevelClearTest, ThePlainPathPaysTheLevelsCoinsAndOffersTheWayOn) {
    SaveBalance(100);
    level = 4;
    Build(30);
    switcher->ShowEvent(PanelType::LevelClear);
    // Opening: everything but the banner waits.
    EXPECT_FALSE(On(next));
    EXPECT_FALSE(On(claim));
    EXPECT_FALSE(On(noThanks));
    EXPECT_FALSE(On(shortcut));
    EXPECT_FALSE(On(keyList));
    // The retry button is checked through its image, not with On, which reads only the object's
    // active flag.
    EXPECT_FALSE(retry->MyImage()->enabled());
    Seconds(1.1f);
    EXPECT_EQ(Price(), "+30");
    EXPECT_EQ(StoredBalance(), 100);  // shown, not paid yet
    Seconds(1.0f);
    EXPECT_EQ(StoredBalance(), 130);
    EXPECT_FALSE(On(next));
    Seconds(0.6f);
    EXPECT_TRUE(On(next));
    EXPECT_TRUE(On(shortcut));
    EXPECT_FALSE(On(keyList));
    EXPECT_EQ(rateRequests, 0);
    EXPECT_TRUE(videos.empty());
}

TEST_F(LevelClearTest, TheShortcutStaysAwayWhenItsRuleSaysSo) {
    Build(10);
    // Set between Build, which creates the shortcut, and Open, during which the screen decides
    // whether to show it.
    shortcut->offered = false;
    Open();
    EXPECT_TRUE(On(next));
    EXPECT_FALSE(On(shortcut));
}

// The first three values after the name are inputs; requests is how many rating dialogs must have
// been asked for once the screen has played out.
struct RateCase {
    const char* name;
    int level;
    bool bonusClaim;
    bool chestKey;
    int requests;
};

class LevelClearRateTest : public LevelClearTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(LevelClearRateTest, TheRatingIsAskedOnlyOnThePlainPathAfterTheFirstLevel) {
    const RateCase& c = GetParam();
    level = c.level;
    hasChestKey = c.chestKey;
    Build(10);
    // The panel exists only after Build, and the claim path has to be chosen before the opening
    // starts.
    panel->SetShowClaimButton(c.bonusClaim);
    Open();
    EXPECT_EQ(rateRequests, c.requests);
}

// Levels count from zero, so index 1 is the player's second level and the only index here that
// asks. A chest key or a claim at that same index suppresses the request. The last argument names
// each case; gtest needs those names unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Paths, LevelClearRateTest,
                         ::testing::Values(RateCase{"Level1Plain", 1, false, false, 1},
                                           RateCase{"Level0Plain", 0, false, false, 0},
                                           RateCase{"Level2Plain", 2, false, false, 0},
                                           RateCase{"Level1ChestKey", 1, false, true, 0},
                                           RateCase{"Level1Bonus", 1, true, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The claim button is there by 1.6 s and the refusal only by about 3.1 s. Three more seconds
// without a tap must leave the stored 100 untouched, so no timer pays on the player's behalf.
TEST_F(LevelClearTest, ABonusLevelOffersTheClaimAndWaitsForTheChoice) {
    SaveBalance(100);
    Build(10);
    panel->SetShowClaimButton(true);
    switcher->ShowEvent(PanelType::LevelClear);
    Seconds(1.6f);
    EXPECT_TRUE(On(claim));
    EXPECT_FALSE(On(noThanks));
    Seconds(1.5f);
    EXPECT_TRUE(On(noThanks));
    Seconds(3.0f);
    // Nothing is paid before the player chooses, and the key row never shows.
    EXPECT_EQ(StoredBalance(), 100);
    EXPECT_FALSE(On(next));
    EXPECT_FALSE(On(keyList));
}

TEST_F(LevelClearTest, TheRewardedClaimPaysFiveFoldAndSkipsTheInterstitial) {
    SaveBalance(100);
    Build(10);
    panel->SetShowClaimButton(true);
    Open();
    nextVideo = Ad::Reward;
    // The payout is 10 * 5 = 50, so 100 becomes 150; the argument 3 does not act as the
    // multiplier.
    panel->OnTapClaimButton(3);
    EXPECT_EQ(videos, (std::vector<std::string>{"ClaimCoin"}));
    EXPECT_EQ(StoredBalance(), 150);
    EXPECT_EQ(Price(), "+50");
    EXPECT_FALSE(On(claim));
    EXPECT_FALSE(On(noThanks));
    EXPECT_FALSE(panel->ShowInterstitial());
    EXPECT_FALSE(On(next));
    // After a claim the way on comes with a delay, unlike after the refusal, where it is there at
    // once.
    Seconds(1.1f);
    EXPECT_TRUE(On(next));
    EXPECT_TRUE(On(shortcut));
    panel->OnTapNextButton();
    EXPECT_TRUE(interstitials.empty());
    EXPECT_EQ(game->nextLevels, 1);
}

TEST_F(LevelClearTest, AFailedClaimStillPaysThePlainAmountAndKeepsTheInterstitial) {
    SaveBalance(100);
    Build(10);
    panel->SetShowClaimButton(true);
    Open();
    nextVideo = Ad::Fail;
    // A failed video multiplies nothing: 100 + 10 = 110. The claim is used up all the same, and
    // the interstitial is still due on the way out.
    panel->OnTapClaimButton(3);
    EXPECT_EQ(StoredBalance(), 110);
    EXPECT_FALSE(On(claim));
    EXPECT_TRUE(panel->ShowInterstitial());
    Seconds(1.1f);
    EXPECT_TRUE(On(next));
    panel->OnTapNextButton();
    EXPECT_EQ(interstitials, (std::vector<std::string>{"LevelClear"}));
    EXPECT_EQ(game->nextLevels, 1);
}

TEST_F(LevelClearTest, NoThanksPaysThePlainAmountAndOffersTheWayOnAtOnce) {
    SaveBalance(100);
    Build(10);
    panel->SetShowClaimButton(true);
    Open();
    panel->OnTapNoThanksButton();
    EXPECT_EQ(StoredBalance(), 110);
    EXPECT_TRUE(On(next));
    EXPECT_TRUE(On(shortcut));
    EXPECT_FALSE(On(claim));
    EXPECT_TRUE(videos.empty());
}

// keysAfter is the stored count after the payout, litIcons the icons at full alpha, and
// toChestRoom whether the next button leads to the chest room instead of the next level.
struct KeyCase {
    const char* name;
    int savedKeys;
    int keysAfter;
    int litIcons;
    bool toChestRoom;
};

class LevelClearKeyTest : public LevelClearTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(LevelClearKeyTest, AKeyFoundInTheLevelIsCreditedAndTheThirdOpensTheChestRoom) {
    const KeyCase& c = GetParam();
    EncryptedPrefs::SaveEncryptedInt("ChestKeyCount", c.savedKeys);
    SaveBalance(100);
    hasChestKey = true;
    Build(20);
    switcher->ShowEvent(PanelType::LevelClear);
    Seconds(1.1f);
    EXPECT_TRUE(On(keyList));
    Seconds(1.0f);
    EXPECT_EQ(StoredBalance(), 120);
    Seconds(1.0f);
    EXPECT_TRUE(On(next));
    EXPECT_FALSE(On(shortcut));  // not on this path
    // The fallback -1 tells a count that was never stored from a stored zero.
    EXPECT_EQ(EncryptedPrefs::LoadEncryptedInt("ChestKeyCount", -1), c.keysAfter);
    int lit = 0;
    // Each comparison adds 0 or 1. A lit icon has no sprite and full alpha; a dimmed one has a
    // lower alpha and is not counted.
    for (const auto& icon : keyList->Icons()) lit += icon->MySprite() == nullptr && icon->MyColor().a == 1.0f;
    EXPECT_EQ(lit, c.litIcons);

    panel->OnTapNextButton();
    EXPECT_EQ(interstitials, (std::vector<std::string>{"LevelClear"}));
    // The chest room is looked for only after half a second of frames, while the interstitial is
    // recorded within the tap itself.
    Seconds(0.5f);
    EXPECT_EQ(chestRoom->IsActive(), c.toChestRoom);
    EXPECT_EQ(game->nextLevels, c.toChestRoom ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, LevelClearKeyTest,
                         ::testing::Values(KeyCase{"First", 0, 1, 1, false}, KeyCase{"Second", 1, 2, 2, false},
                                           KeyCase{"Third", 2, 3, 3, true}, KeyCase{"AlreadyFull", 3, 3, 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// 2 saved keys + 1 found make three, which would lead to the chest room, but Build(0, false) makes
// none. The player must not get stuck, so the screen warns and moves on.
TEST_F(LevelClearTest, WithoutAChestRoomThreeKeysGoOnToTheNextLevel) {
    EncryptedPrefs::SaveEncryptedInt("ChestKeyCount", 2);
    hasChestKey = true;
    Build(0, false);
    Open();
    // Capturing starts after the opening, so the warning has to come from the tap.
    engine::LogCapture log;
    panel->OnTapNextButton();
    EXPECT_EQ(game->nextLevels, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no chest room"));
}

// An empty saved means that nothing may be saved at all.
struct LevelUpCase {
    const char* name;
    int level;
    bool bonus;
    std::optional<int> saved;
};

class LevelClearLevelUpTest : public LevelClearTest, public ::testing::WithParamInterface<LevelUpCase> {};

TEST_P(LevelClearLevelUpTest, LeavingRaisesTheSavedLevelOfNormalLevelsUpTo998) {
    const LevelUpCase& c = GetParam();
    level = c.level;
    bonusLevel = c.bonus;
    Build(0);
    Open();
    panel->OnTapNextButton();
    // Compares the whole list, so saving the same level twice, at the payout and again at the tap,
    // would fail too.
    EXPECT_EQ(savedLevels, c.saved ? std::vector<int32_t>{*c.saved} : std::vector<int32_t>{});
    EXPECT_EQ(game->nextLevels, 1);
}

// Index 997 is the last one raised, to 998; at 998 the level stays where it is. A bonus level
// saves nothing whatever its index.
INSTANTIATE_TEST_SUITE_P(Levels, LevelClearLevelUpTest,
                         ::testing::Values(LevelUpCase{"First", 0, false, 1}, LevelUpCase{"Normal", 41, false, 42},
                                           LevelUpCase{"Index997", 997, false, 998},
                                           LevelUpCase{"Index998", 998, false, std::nullopt},
                                           LevelUpCase{"Bonus", 12, true, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

// next and garage hold the interstitial keys expected from each way out; an empty list means no
// advertisement.
struct AdsCase {
    const char* name;
    bool usedRetry;
    bool skipped;
    int continued;
    std::vector<std::string> next;
    std::vector<std::string> garage;
};

class LevelClearAdsTest : public LevelClearTest, public ::testing::WithParamInterface<AdsCase> {};

TEST_P(LevelClearAdsTest, TheInterstitialOnTheWayOutFollowsRetriesContinuesAndSkips) {
    const AdsCase& c = GetParam();
    usedRetry = c.usedRetry;
    Build(0);
    game->SetContinued(c.continued);
    if (c.skipped) panel->SkipInterstitial();
    Open();
    panel->OnTapNextButton();
    EXPECT_EQ(interstitials, c.next);
    EXPECT_EQ(game->nextLevels, 1);
    // Both ways out are tried on one panel, which works because the game manager only counts the
    // move. Clearing keeps the first way's key out of the second check.
    interstitials.clear();
    panel->OnTapTransSkin();
    EXPECT_EQ(interstitials, c.garage);
    EXPECT_EQ(garageJumps, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LevelClearAdsTest,
    ::testing::Values(AdsCase{"Plain", false, false, 0, {"LevelClear"}, {"ChangeBall"}},
                      AdsCase{"Retried", true, false, 0, {"LevelClearWithRetry"}, {"ChangeBallWithRetry"}},
                      // The continue count spares the next-level ad only.
                      AdsCase{"Continued", false, false, 1, {}, {"ChangeBall"}},
                      AdsCase{"BoxOpened", true, true, 0, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelClearTest, TheGarageShortcutRaisesTheLevelBeforeTheJump) {
    level = 6;
    Build(0);
    Open();
    panel->OnTapTransSkin();
    EXPECT_EQ(savedLevels, (std::vector<int32_t>{7}));
    EXPECT_EQ(garageJumps, 1);
    EXPECT_EQ(game->nextLevels, 0);
}

TEST_F(LevelClearTest, OpeningABoxNeedsTheVideo) {
    level = 3;
    Build(0);
    Open();
    // The payout raised the level already; the box room does not raise it again.
    EXPECT_EQ(savedLevels, (std::vector<int32_t>{4}));
    nextVideo = Ad::Fail;
    panel->OnTapOpenBoxButton();
    EXPECT_FALSE(boxRoom->IsActive());
    EXPECT_TRUE(panel->IsActive());
    nextVideo = Ad::Reward;
    panel->OnTapOpenBoxButton();
    EXPECT_EQ(videos, (std::vector<std::string>{"OpenBoxKey", "OpenBoxKey"}));
    EXPECT_EQ(savedLevels, (std::vector<int32_t>{4}));
    // No frames run after the tap, so the switch of panels has to be finished when the handler
    // returns.
    EXPECT_TRUE(boxRoom->IsActive());
    EXPECT_FALSE(panel->IsActive());
}

TEST_F(LevelClearTest, WithoutTheGamesCallsTheLevelIsSavedInTheStore) {
    // Drops the recorders that SetUp installed, so the level goes to the stored "CurrentLevel"
    // instead of savedLevels: 2 becomes 3.
    Tavrin::LevelClearFlow::Reset();
    level = 2;
    Build(0);
    panel->SkipInterstitial();
    Open();
    panel->OnTapNextButton();
    EXPECT_EQ(EncryptedPrefs::LoadEncryptedInt("CurrentLevel", -1), 3);
    EXPECT_EQ(game->nextLevels, 1);
}

// 40 + 25 = 65 has to be in the store once the screen has paid, without a tap on the next button.
// The running balance is asked for again after Relaunch and must agree with it.
TEST_F(LevelClearTest, CoinsPaidOnTheScreenSurviveAKillBeforeTheNextLevel) {
    SaveBalance(40);
    Build(25);
    Open();
    Relaunch();
    EXPECT_EQ(StoredBalance(), 65);
    EXPECT_EQ(Money()->CurrentAmount(), 65);
}

}  // namespace
