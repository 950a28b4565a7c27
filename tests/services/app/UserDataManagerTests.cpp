/*
 * Drives UserDataManager and AchievementManager through whole launches against a set clock and an
 * enciphered store on disk. A test sets the time, reaches the manager through User(), changes
 * something, and may call NextLaunch() to drop the managers and read the store again, which
 * separates saved state from state that lives for one launch. Analytics events are captured by a
 * recorder and compared by name, order and parameters. The achievement tests build on the same
 * fixture and own the achievement objects they register. The clock and any settings have to be set
 * before the first User() call, because the manager reads them as it is made.
 */
#include "services/app/UserDataManager.h"

#include <gtest/gtest.h>

#include "ServicesFlowTestSupport.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "services/ads/AdManager.h"
#include "services/app/EncryptedPrefs.h"

namespace {

using Lumetta::LocalDateTime;
using Lumetta::UserDataManager;
using Lumetta::IOUtility::EncryptedPrefs;

class UserDataTest : public servicestest::ServicesFlowTest {
protected:
    // Looked up through Instance() at every call and not kept, because NextLaunch() discards the
    // managers and a reference held across it would no longer name the current one.
    UserDataManager& User() { return *UserDataManager::Instance(); }
    // The next launch: the store read again from disk, managers made anew.
    void NextLaunch() {
        Relaunch();
        // Virtual: in AchievementTest this call also frees the achievements that the test
        // registered, so they must be added again after a launch.
        ForgetServices();
    }
};

TEST_F(UserDataTest, TheFirstLaunchRecordsItsTimeAtInitAndLoginCountsDayOne) {
    // The time is set before User(), since making the manager is what records the first launch.
    SetNow(2026, 3, 10, 9, 30, 0);
    UserDataManager& user = User();
    EXPECT_EQ(user.data.firstLongDateString, "03/10/2026 09:30:00");
    // Saved at Init, before any login.
    std::optional<UserDataManager::UserData> stored =
        EncryptedPrefs::LoadEncryptedObject<UserDataManager::UserData>(UserDataManager::UserDataKey);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->firstLongDateString, "03/10/2026 09:30:00");
    // The minimum date stands for "never logged in", which is why the first Login() below counts
    // as day one and not as a gap.
    EXPECT_TRUE(stored->lastLongDateString == LocalDateTime::MinValue().ToText());

    EXPECT_TRUE(user.Login());
    EXPECT_EQ(user.GetTotalLoginDays(), 1);
    EXPECT_EQ(user.GetContinuousLoginDays(), 1);
}

TEST_F(UserDataTest, TheRecordIsStoredEncipheredWithItsFieldsInOrder) {
    User().Login();
    const std::string json = EncryptedPrefs::LoadEncryptedString(UserDataManager::UserDataKey, "");
    // rfind with start position 0 can match only at the very beginning, so a result of 0 means the
    // text starts with these fields in this order.
    EXPECT_EQ(json.rfind(R"({"TotalGames":0,"TotalLoginDays":1,"ContinuousLoginDays":1,"firstLongDateString":)", 0),
              0u)
        << json;
    // The closing brace is part of the searched text, which pins the three lists as the last
    // fields of the record.
    EXPECT_NE(json.find(R"("ExtensionValueKeys":[],"ExtensionValues":[],"VirtualCoins":[]})"), std::string::npos);
    // Neither the key nor the value can be read in the store's file.
    const std::optional<std::string> file = engine::Files::ReadAllText(PrefsFile());
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->find("UserData"), std::string::npos);
    EXPECT_EQ(file->find("TotalGames"), std::string::npos);
}

struct LoginCase {
    const char* name;
    // A day may be repeated to stand for a second launch on the same date.
    std::vector<int> launchDays;  // day of March for each launch after the first (day 1)
    int totalLoginDays;
    int continuousLoginDays;
    // What the last Login() returned: true when it counted a new day, false when that day had been
    // counted before.
    bool lastLoginResult;
};

class UserDataLoginTest : public UserDataTest, public ::testing::WithParamInterface<LoginCase> {};

// Follows one player over several launches. For gapOfTwoResets, day 1 gives total 1 and run 1, day
// 2 gives 2 and 2, and day 4 raises the total to 3 but starts the run again at 1, since day 3 was
// missed.
TEST_P(UserDataLoginTest, LaunchDaysCountTheRunAndTheTotal) {
    const LoginCase& c = GetParam();
    SetNow(2026, 3, 1, 8, 0, 0);
    ASSERT_TRUE(User().Login());
    bool last = true;
    for (int day : c.launchDays) {
        // Later launches come at 23:59 while the first came at 08:00. Day 1 to day 2 is then
        // almost 40 hours and still has to count as consecutive, so the rule must compare calendar
        // days and not spans of 24 hours.
        SetNow(2026, 3, day, 23, 59, 0);
        NextLaunch();
        last = User().Login();
    }
    EXPECT_EQ(User().GetTotalLoginDays(), c.totalLoginDays);
    EXPECT_EQ(User().GetContinuousLoginDays(), c.continuousLoginDays);
    EXPECT_EQ(last, c.lastLoginResult);
}

// Each case's name becomes the suffix of its test's name, so it must be unique and hold only
// letters, digits or underscores. In runAfterGap the run is 1 on day 1, 1 on day 3, 2 on day 4 and
// 3 on day 5, with a total of 4.
INSTANTIATE_TEST_SUITE_P(Days, UserDataLoginTest,
                         ::testing::Values(LoginCase{"consecutive", {2, 3, 4}, 4, 4, true},
                                           LoginCase{"gapOfTwoResets", {2, 4}, 3, 1, true},
                                           LoginCase{"sameDayChangesNothing", {1, 1}, 1, 1, false},
                                           LoginCase{"runAfterGap", {3, 4, 5}, 4, 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserDataTest, ASecondLaunchOnTheSameDayStillMovesTheLastLaunchTime) {
    SetNow(2026, 3, 1, 8, 0, 0);
    User().Login();
    SetNow(2026, 3, 1, 20, 15, 5);
    // This login is refused as a new day on the same manager, with no relaunch between, yet the
    // time of the last one still has to move on.
    EXPECT_FALSE(User().Login());
    EXPECT_EQ(User().data.lastLongDateString, "03/01/2026 20:15:05");
}

TEST_F(UserDataTest, AnUnreadableLaunchTimeCountsAsNeverInsteadOfFailing) {
    UserDataManager::UserData damaged;
    damaged.TotalGames = 7;
    damaged.firstLongDateString = "10.03.2026 09:30:00";  // another culture's form
    damaged.lastLongDateString = "garbage";
    // The damaged record is stored before the manager exists, so the manager meets it as it would
    // data left by an earlier launch.
    ASSERT_TRUE(EncryptedPrefs::SaveEncryptedObject(UserDataManager::UserDataKey, damaged));
    SetNow(2026, 3, 12, 10, 0, 0);
    engine::LogCapture log;
    UserDataManager& user = User();
    // Only the unreadable dates are given up; the counters stored in the same record survive.
    EXPECT_EQ(user.GetTotalGames(), 7);
    EXPECT_EQ(user.data.firstLongDateString, "03/12/2026 10:00:00");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "unreadable first launch time"));
    // The unreadable last login is taken as never, so this login opens a new run at 1.
    EXPECT_TRUE(user.Login());
    EXPECT_EQ(user.GetContinuousLoginDays(), 1);
}

// A first launch time ahead of the clock (another clock wrote it, or the
// device's ran ahead) would hold every install-age condition back; it is
// clamped to now and logged.
TEST_F(UserDataTest, AFirstLaunchTimeInTheFutureIsClampedToNow) {
    UserDataManager::UserData ahead;
    ahead.firstLongDateString = "03/10/2027 09:30:00";
    ASSERT_TRUE(EncryptedPrefs::SaveEncryptedObject(UserDataManager::UserDataKey, ahead));
    SetNow(2026, 3, 12, 10, 0, 0);
    engine::LogCapture log;
    UserDataManager& user = User();
    EXPECT_EQ(user.data.firstLongDateString, "03/12/2026 10:00:00");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "lies in the future; clamped to now"));
    // With the first launch moved to now the span is exactly zero; the stored date would have made
    // it negative.
    EXPECT_EQ(user.GetTimeSpanFromInstall(), std::chrono::seconds(0));
    // Read from the store and not from the manager, because a clamp kept only in memory would have
    // to be repeated at each launch.
    const auto stored = EncryptedPrefs::LoadEncryptedObject<UserDataManager::UserData>(UserDataManager::UserDataKey);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->firstLongDateString, "03/12/2026 10:00:00") << "the clamped time is saved";
}

// With no clock of its own, the services read the program's one clock: on
// the frame clock the first launch is the clock's start plus the frames run,
// and the ad manager counts the same seconds.
TEST_F(UserDataTest, TheFirstLaunchDateFollowsTheGameClock) {
    Lumetta::LocalDateTime::SetClock(nullptr);
    engine::Clock::UseFrameClock();
    // The frame clock need not stand at zero, so its reading is taken first and the expected time
    // is built from before + 90.
    const double before = engine::Clock::FrameSeconds();
    engine::Clock::AdvanceFrame(90.0);
    // The sum is in seconds held as a double, which does not convert to the system clock's own
    // tick type without an explicit cast.
    const auto now = engine::Clock::FrameClockStart() +
                     std::chrono::duration_cast<std::chrono::system_clock::duration>(
                         std::chrono::duration<double>(before + 90.0));
    EXPECT_EQ(User().data.firstLongDateString, LocalDateTime::FromTimePoint(now).ToText());
    EXPECT_EQ(Lumetta::Ads::AdManager::Now(), now);
    engine::Clock::AdvanceFrame(45.0);
    // The answer is 45 and not 135: the span runs from the first launch, which was recorded after
    // the 90 seconds had passed.
    EXPECT_EQ(User().GetTimeSpanFromInstall(), std::chrono::seconds(45));
    // The clock is shared by the whole program, so frame mode is undone before another test reads
    // it.
    engine::Clock::ResetForTests();
}

TEST_F(UserDataTest, TimeSinceInstallRunsFromTheFirstLaunch) {
    SetNow(2026, 3, 10, 9, 0, 0);
    // Called only to make the manager, which stamps the first launch at 09:00 on the 10th.
    User();
    SetNow(2026, 3, 12, 10, 30, 0);
    // From the 10th at 09:00 to the 12th at 10:30 is two days and an hour and a half, 178200
    // seconds.
    EXPECT_EQ(User().GetTimeSpanFromInstall(), std::chrono::seconds(2 * 86400 + 3600 + 1800));
}

TEST_F(UserDataTest, GamesAndContinuesCountAndPersistButCurrentGamesRestartEachLaunch) {
    EXPECT_EQ(User().IncrementGamePlayCount(2), 2);
    // Zero is a valid increment: it returns the unchanged total and is not treated as an error.
    EXPECT_EQ(User().IncrementGamePlayCount(0), 2);
    User().IncrementContinueCount(3);
    // Equal to the total only because this is the first launch; after NextLaunch() the total stays
    // 2 while this one falls to 0.
    EXPECT_EQ(User().GetCurrentGames(), 2);
    NextLaunch();
    EXPECT_EQ(User().GetTotalGames(), 2);
    EXPECT_EQ(User().GetTotalContinues(), 3);
    EXPECT_EQ(User().GetCurrentGames(), 0);
}

TEST_F(UserDataTest, NegativeIncrementsAreRefusedWithTheMessageAndChangeNothing) {
    User().IncrementGamePlayCount(4);
    engine::LogCapture log;
    // A refused increment still returns the current total, so a caller cannot tell the refusal
    // from the return value alone.
    EXPECT_EQ(User().IncrementGamePlayCount(-1), 4);
    User().IncrementContinueCount(-2);
    // One error for each of the two refused calls, the game count and the continue count alike.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, UserDataManager::NegativeDeltaMessage));
    EXPECT_EQ(User().GetTotalGames(), 4);
    EXPECT_EQ(User().GetCurrentGames(), 4);
    EXPECT_EQ(User().GetTotalContinues(), 0);
}

TEST_F(UserDataTest, ScoreGroupNamesFollowTheSortedBounds) {
    // The bounds are given out of order on purpose, and before the first User() call, so the
    // manager has to sort them itself.
    WriteSettings("UserDataManager", R"({"scoreGroups": [50, 10, 30, 20, 40]})");
    EXPECT_EQ(User().scoreGroups, (std::vector<int32_t>{10, 20, 30, 40, 50}));
    // Each bound belongs to the group below it: 10 is still "0~10" and the next group starts at
    // 11. A score above the last bound, such as 51, falls into the open group "51~".
    const std::vector<std::pair<int, const char*>> cases{
        {0, "0~10"}, {10, "0~10"}, {11, "11~20"}, {20, "11~20"}, {45, "41~50"}, {50, "41~50"}, {51, "51~"}};
    for (const auto& [score, name] : cases)
        EXPECT_EQ(UserDataManager::GetGroupName(User().scoreGroups, score), name) << score;
    // Without bounds there is a single open group that takes in every score from 0.
    EXPECT_EQ(UserDataManager::GetGroupName({}, 5), "0~");
}

TEST_F(UserDataTest, RegisteredScoresKeepTheBestAndSendTheScoreEvents) {
    auto& recorder = Record();
    EXPECT_TRUE(User().RegisterScore(15, 2));
    // 12 does not beat 15, so the result is false, but the score still adds to the total (15 + 12
    // = 27) and counts as a game. The -3 leaves the continues at 2.
    EXPECT_FALSE(User().RegisterScore(12, -3));
    EXPECT_EQ(User().GetBestScore(), 15);
    EXPECT_EQ(User().GetTotalScore(), 27);
    EXPECT_EQ(User().GetTotalContinues(), 2);
    EXPECT_EQ(User().GetTotalGames(), 2);
    // An ASSERT and not an EXPECT, because the lines below index into the list and need all three
    // events to be there.
    ASSERT_EQ(recorder.Names(), (std::vector<std::string>{"post_score", "post_best_score", "post_score"}));
    EXPECT_EQ(recorder.sent[0].Text(1), "11~20");
    EXPECT_EQ(recorder.sent[0].Text(2), "2");
    // A negative continue count is sent as 0.
    EXPECT_EQ(recorder.sent[2].Text(2), "0");
}

TEST_F(UserDataTest, ExtensionValuesKeepTheirBestByTheirOwnRule) {
    auto& recorder = Record();
    using B = UserDataManager::BestIs;
    // The first value of a parameter is its best under either rule, even under Least, where an
    // initial 0 could never be beaten by 30.
    EXPECT_TRUE(User().RegisterParameter("time", 30, B::Least));
    EXPECT_FALSE(User().RegisterParameter("time", 40, B::Least));
    EXPECT_TRUE(User().RegisterParameter("time", 20, B::Least));
    EXPECT_TRUE(User().RegisterParameter("combo", 3, B::Highest));
    // A tie is not a new best: the second 3 returns false, though it still counts toward the total
    // of 6 checked after the relaunch.
    EXPECT_FALSE(User().RegisterParameter("combo", 3, B::Highest));
    EXPECT_EQ(User().GetBestValue("time"), 20);
    // The total adds up every value, best or not: 30 + 40 + 20 = 90.
    EXPECT_EQ(User().GetTotalValue("time"), 90);
    EXPECT_EQ(User().GetBestValue("combo"), 3);
    // Asking for a parameter that was never registered gives 0.
    EXPECT_EQ(User().GetTotalValue("never"), 0);
    EXPECT_EQ(User().ExtensionValueKeys(), (std::vector<std::string>{"time", "combo"}));
    // Each registration sends the plain event, and a new best sends its _best event right after
    // it. The three times and two combos therefore give five plain events and three _best ones.
    EXPECT_EQ(recorder.Names(),
              (std::vector<std::string>{"post_ext_time", "post_ext_time_best", "post_ext_time", "post_ext_time",
                                        "post_ext_time_best", "post_ext_combo", "post_ext_combo_best",
                                        "post_ext_combo"}));
    NextLaunch();
    EXPECT_EQ(User().GetTotalValue("time"), 90);
    EXPECT_EQ(User().TotalExtensionValue().at("combo"), 6);
}

TEST_F(UserDataTest, CoinsEarnAndSpendWithTheirItemEvents) {
    auto& recorder = Record();
    int changes = 0;
    // Hooked up before any change. Only the earning and the successful spending may call it, so
    // two calls are expected although four changes are tried.
    User().GetVirtualCoin("VirtualCoin").OnChanged().Add([&] { ++changes; });
    User().EarnVirtualCoin("VirtualCoin", 120);
    EXPECT_TRUE(User().SpendVirtualCoin("VirtualCoin", 120));
    EXPECT_FALSE(User().SpendVirtualCoin("VirtualCoin", 1));
    // Spending zero is refused like spending too much, and sends no event.
    EXPECT_FALSE(User().SpendVirtualCoin("VirtualCoin", 0));
    const UserDataManager::VirtualCoin& coin = User().GetVirtualCoin("VirtualCoin");
    EXPECT_EQ(coin.Current(), 0);
    // Accumulation counts what was ever earned, so spending lowers Current() and leaves this at
    // 120.
    EXPECT_EQ(coin.Accumulation(), 120);
    EXPECT_EQ(changes, 2);
    ASSERT_EQ(recorder.Names(), (std::vector<std::string>{"virtualcoin_get", "virtualcoin_consume"}));
    EXPECT_EQ(recorder.sent[0].parameterNames, (std::vector<std::string>{"virtualcoin_id", "quantity"}));
    EXPECT_EQ(recorder.sent[0].Text(0), "VirtualCoin");
    EXPECT_EQ(recorder.sent[0].Text(1), "120");
    // A spent amount is sent as a negative quantity.
    EXPECT_EQ(recorder.sent[1].Text(1), "-120");
}

TEST_F(UserDataTest, EarningNothingSendsNothingButSavesTheRecord) {
    // Asking for an unknown coin adds it to the record in memory only; it reaches the store with
    // the next save, whatever causes that.
    User().GetVirtualCoin("Gem");
    // Asked for but not saved yet.
    NextLaunch();
    EXPECT_TRUE(User().data.VirtualCoins.empty());
    auto& recorder = Record();
    // An amount of zero still saves, and the coin is stored with a balance of 0, as the next
    // launch shows.
    User().EarnVirtualCoin("Gem", 0);
    EXPECT_TRUE(recorder.sent.empty());
    NextLaunch();
    ASSERT_EQ(User().data.VirtualCoins.size(), 1u);
    EXPECT_EQ(User().data.VirtualCoins[0].Key(), "Gem");
    EXPECT_EQ(User().data.VirtualCoins[0].Current(), 0);
}

TEST_F(UserDataTest, ABalancePersistsAcrossLaunches) {
    User().EarnVirtualCoin("VirtualCoin", 500);
    User().SpendVirtualCoin("VirtualCoin", 200);
    NextLaunch();
    EXPECT_EQ(User().GetVirtualCoin("VirtualCoin").Current(), 300);
    EXPECT_EQ(User().GetVirtualCoin("VirtualCoin").Accumulation(), 500);
}

TEST_F(UserDataTest, ResetDataDeletesTheStoredRecord) {
    User().IncrementGamePlayCount(3);
    User().ResetData();
    EXPECT_EQ(User().GetTotalGames(), 0);
    // The key itself must be gone, not rewritten with zeros, and reading the total just before
    // must not have brought it back.
    EXPECT_FALSE(EncryptedPrefs::HasEncryptedKey(UserDataManager::UserDataKey));
}

// ---- achievements ----------------------------------------------------------------------

class AchievementTest : public UserDataTest {
protected:
    // Builds one achievement, keeps it alive in owned_ and hands its address to the manager's
    // list. The returned reference is good until ForgetServices() clears owned_.
    Lumetta::Achievement& Add(const std::string& key, Lumetta::Achievement::AchievementType type, int target,
                              const std::string& paramName = "") {
        auto a = std::make_unique<Lumetta::Achievement>();
        a->key = key;
        a->type = type;
        a->value = target;
        a->paramName = paramName;
        Lumetta::Achievement& ref = *a;
        owned_.push_back(std::move(a));
        Lumetta::AchievementManager::Instance()->achievements.emplace_back(&ref);
        return ref;
    }
    void ForgetServices() override {
        // The managers go first and the achievements after them, so the manager's list does not
        // point at freed objects in between.
        UserDataTest::ForgetServices();
        owned_.clear();
    }
    std::vector<std::unique_ptr<Lumetta::AchievementBase>> owned_;
};

// Login unlocks the first at 1 of 1. The games go 2, 3, 4 against a target of 3: the third unlocks
// it, and the fourth must neither unlock it again nor send another event.
TEST_F(AchievementTest, LoginAndGameCountersUnlockTheirAchievementsOnce) {
    using T = Lumetta::Achievement::AchievementType;
    auto& recorder = Record();
    Lumetta::Achievement& login = Add("login1", T::TotalLoginDays, 1);
    Lumetta::Achievement& games = Add("games3", T::TotalGames, 3);
    std::vector<std::string> unlocked;
    Lumetta::AchievementManager::Instance()->OnAchievementUnlocked.Add(
        [&](const std::vector<Lumetta::AchievementBase*>& list) {
            for (auto* a : list) unlocked.push_back(a->key);
        });
    User().Login();
    EXPECT_TRUE(login.IsUnlocked());
    User().IncrementGamePlayCount(2);
    EXPECT_FALSE(games.IsUnlocked());
    EXPECT_EQ(games.GetRatioText(), "2/3");
    User().IncrementGamePlayCount(1);
    User().IncrementGamePlayCount(1);
    EXPECT_TRUE(games.IsUnlocked());
    EXPECT_EQ(unlocked, (std::vector<std::string>{"login1", "games3"}));
    EXPECT_EQ(recorder.Names(), (std::vector<std::string>{"unlock_achievement", "unlock_achievement"}));
    EXPECT_EQ(recorder.sent[0].parameterNames, (std::vector<std::string>{"achievement_id"}));
    EXPECT_EQ(Lumetta::AchievementManager::Instance()->data.UnlockedAchievementKeys,
              (std::vector<std::string>{"login1", "games3"}));
}

TEST_F(AchievementTest, ExtensionAchievementsWatchOnlyTheirParameter) {
    using T = Lumetta::Achievement::AchievementType;
    Lumetta::Achievement& best = Add("combo5", T::BestExtensionParam, 5, "combo");
    Lumetta::Achievement& total = Add("time100", T::TotalExtensionParam, 100, "time");
    // 1000 would pass both targets, so nothing may unlock unless the parameter's name matches as
    // well.
    User().RegisterParameter("other", 1000, UserDataManager::BestIs::Highest);
    EXPECT_FALSE(best.IsUnlocked());
    EXPECT_FALSE(total.IsUnlocked());
    User().RegisterParameter("combo", 6, UserDataManager::BestIs::Highest);
    EXPECT_TRUE(best.IsUnlocked());
    // The total is summed whatever the best rule is: 60 + 60 = 120 passes the target of 100,
    // though the second 60 sets no new best.
    User().RegisterParameter("time", 60, UserDataManager::BestIs::Least);
    User().RegisterParameter("time", 60, UserDataManager::BestIs::Least);
    EXPECT_TRUE(total.IsUnlocked());
}

TEST_F(AchievementTest, UnlockedKeysAreRestoredAtTheNextLaunch) {
    using T = Lumetta::Achievement::AchievementType;
    Add("games1", T::TotalGames, 1);
    User().IncrementGamePlayCount(1);
    NextLaunch();
    auto& recorder = Record();
    Lumetta::Achievement& again = Add("games1", T::TotalGames, 1);
    // The stored keys are matched to achievements already in the list, so the new object is added
    // first and the data loaded after.
    Lumetta::AchievementManager::Instance()->LoadData();
    EXPECT_TRUE(again.IsUnlocked());
    User().IncrementGamePlayCount(1);
    // A restored achievement counts as unlocked, so reaching its target again sends nothing.
    EXPECT_TRUE(recorder.sent.empty());
}

TEST_F(AchievementTest, APurchaseSpendsThePriceAndUnlocksOnlyWhenPaid) {
    auto item = std::make_unique<Lumetta::PayCoinAchievement>();
    item->key = "hat";
    item->itemName = "Hat";
    item->value = 300;
    Lumetta::PayCoinAchievement& hat = *item;
    owned_.push_back(std::move(item));
    Lumetta::AchievementManager::Instance()->achievements.emplace_back(&hat);
    // One coin short of the price: the purchase must fail and leave the 299 untouched, or the
    // single coin added next could not complete the price of 300.
    User().EarnVirtualCoin("VirtualCoin", 299);
    EXPECT_FALSE(Lumetta::AchievementManager::Instance()->TryPurchaseAchievement("Hat"));
    EXPECT_FALSE(hat.IsUnlocked());
    User().EarnVirtualCoin("VirtualCoin", 1);
    EXPECT_TRUE(Lumetta::AchievementManager::Instance()->TryPurchaseAchievement("Hat"));
    EXPECT_TRUE(hat.IsUnlocked());
    EXPECT_EQ(User().GetVirtualCoin("VirtualCoin").Current(), 0);
    // A second purchase fails: the item is unlocked by now and the balance is 0.
    EXPECT_FALSE(Lumetta::AchievementManager::Instance()->TryPurchaseAchievement("Hat"));
}

}  // namespace
