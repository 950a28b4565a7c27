/*
 * Checks the per-stage score records: how they are counted, stored and reported. Starts, fails and
 * clears go through a manager for one mode, which writes enciphered object files, passes ended
 * games to the user record and sends analytics events. Tests read the results back from the
 * manager, from the files, from the user record or from a recording adapter. A simulated relaunch
 * shows what survives on disk.
 */
#include "services/app/StageScoreManager.h"

#include <gtest/gtest.h>

#include "ServicesFlowTestSupport.h"
#include "services/app/CipherSettings.h"
#include "services/app/Enc.h"

namespace {

using Lumetta::StageScoreManager;
using Lumetta::UserDataManager;

class StageScoreTest : public servicestest::ServicesFlowTest {
protected:
    StageScoreManager& Normal() { return StageScoreManager::Default(); }
    // Relaunch() reopens the stores from their files, then the managers are forgotten, so the next
    // call to Normal() builds its state from disk alone.
    void NextLaunch() {
        Relaunch();
        ForgetServices();
    }
    std::string ObjectFile(const std::string& key) const { return dir / ("data/ObjectStorage/" + key); }
};

TEST_F(StageScoreTest, StagesAreKeptInBlocksOfAHundredInEncipheredObjectFiles) {
    Normal().StartStage(142);
    Normal().StartStage(99);
    StageScoreManager::BonusStage().StartStage(3);
    // The block is the stage number rounded down to a hundred: 142 goes to Til100, 99 to Til0.
    EXPECT_EQ(Normal().ScoreStoreKey(142), "Normal.Normal.Til100");
    EXPECT_EQ(Normal().ScoreStoreKey(99), "Normal.Normal.Til0");
    EXPECT_EQ(StageScoreManager::BonusStage().ScoreStoreKey(3), "Bonus.Bonus.Til0");
    for (const char* key : {"Normal.Normal.Til100", "Normal.Normal.Til0", "Normal.MetaData", "Bonus.Bonus.Til0"})
        EXPECT_TRUE(engine::Files::Exists(ObjectFile(key))) << key;

    const std::optional<std::string> file = engine::Files::ReadAllText(ObjectFile("Normal.Normal.Til100"));
    ASSERT_TRUE(file.has_value());
    // The raw file must not show a field name; the same text is looked for again below, after
    // deciphering.
    EXPECT_EQ(file->find("playCount"), std::string::npos);
    const Lumetta::Enc cipher(Lumetta::CipherSettings::ObjectStoragePass(), "ObjectStorage");
    const std::optional<std::string> json = cipher.DecryptString(*file);
    ASSERT_TRUE(json.has_value());
    // Only 142 is listed, since stage 99 went to the other block.
    EXPECT_NE(json->find(R"("keys":["142"])"), std::string::npos) << *json;
    EXPECT_NE(json->find("playCount"), std::string::npos) << *json;
}

TEST_F(StageScoreTest, StageNamesCarryTheModeAndSixDigits) {
    EXPECT_EQ(Normal().GetStageName(42), "Normal:000042");
    // Six digits is a minimum width: a seven-digit number is kept whole, not cut.
    EXPECT_EQ(StageScoreManager::BonusStage().GetStageName(1234567), "Bonus:1234567");
    EXPECT_EQ(Normal().GetStageName(0), "Normal:000000");
}

TEST_F(StageScoreTest, AFailAfterItsStartCountsOnePlayAndAFailAloneCountsOneToo) {
    Normal().StartStage(5);
    Normal().Fail(5);
    EXPECT_EQ(Normal().GetScoreSet(5).playCount, 1);
    // No start came before this fail, so the fail itself has to count the play. After a start, the
    // play is already counted and the fail adds none.
    Normal().Fail(6);
    EXPECT_EQ(Normal().GetScoreSet(6).playCount, 1);
    EXPECT_EQ(Normal().GetScoreSet(6).clearCount, 0);
    // A retry: the next attempt starts again.
    Normal().StartStage(5);
    Normal().Fail(5);
    EXPECT_EQ(Normal().GetScoreSet(5).playCount, 2);
}

TEST_F(StageScoreTest, ClearsKeepScoresBestAndTheMetaData) {
    EXPECT_FALSE(Normal().Success(7, 100, 1));  // a first record reports no new best
    Normal().StartStage(7);
    EXPECT_FALSE(Normal().Success(7, 80, 0));
    Normal().StartStage(7);
    EXPECT_TRUE(Normal().Success(7, 150, 2));
    const StageScoreManager::ScoreSet set = Normal().GetScoreSet(7);
    // Three plays from only two starts: the first clear had no start and counted its own play.
    EXPECT_EQ(set.playCount, 3);
    EXPECT_EQ(set.clearCount, 3);
    EXPECT_EQ(set.lastScore, 150);
    // 100 + 80 + 150 = 330, and over three plays that gives the average of 110 below. The
    // continues add up the same way: 1 + 0 + 2 = 3.
    EXPECT_EQ(set.totalScore, 330);
    EXPECT_EQ(set.bestScore, 150);
    EXPECT_EQ(set.lastContinueCount, 2);
    EXPECT_EQ(set.totalContinueCount, 3);
    EXPECT_FALSE(set.isStartStageCalled);
    EXPECT_DOUBLE_EQ(set.AverageScore(), 110.0);

    // Clearing a lower stage moves the last cleared stage to 3 but leaves the highest at 7.
    Normal().Success(3, 0, 0);
    EXPECT_EQ(Normal().LastClearStageID(), 3);
    EXPECT_EQ(Normal().MaxClearStageID(), 7);
    Normal().StartStage(9);
    EXPECT_EQ(Normal().LastPlayStageID(), 9);
    // Stage 8 has no record, so the caller's fallback comes back.
    EXPECT_EQ(Normal().GetBestScore(8, -1), -1);

    NextLaunch();
    EXPECT_EQ(Normal().GetScoreSet(7).totalScore, 330);
    EXPECT_EQ(Normal().MaxClearStageID(), 7);
    EXPECT_EQ(Normal().LastPlayStageID(), 9);
}

TEST_F(StageScoreTest, EndedGamesReachTheUserRecord) {
    Normal().StartStage(1);
    Normal().Fail(1);
    Normal().StartStage(1);
    Normal().Success(1, 10, 2);
    // One fail and one clear make two games; starts add none. The two continues come from the last
    // argument of Success().
    EXPECT_EQ(UserDataManager::Instance()->GetTotalGames(), 2);
    EXPECT_EQ(UserDataManager::Instance()->GetTotalContinues(), 2);
}

// The events each report sends, in order.
struct EventCase {
    const char* name;
    std::function<void(StageScoreManager&)> play;
    std::vector<std::string> events;
};

class StageScoreEventTest : public StageScoreTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(StageScoreEventTest, ReportsSendTheStageEvents) {
    // The recorder has to be added before the play, as it only sees events sent after that. The
    // analytics front owns it, so the reference holds until the front is reset.
    auto& recorder = Record();
    GetParam().play(Normal());
    EXPECT_EQ(recorder.Names(), GetParam().events);
}

// Each case lists the full event sequence, so an extra event fails it as much as a missing one.
// The "first" events come once per stage: stage_first_start with the first start, stage_first_end
// with the first clear however many fails came before it. playthrough_start shows up only in the
// case that starts stage 0.
INSTANTIATE_TEST_SUITE_P(
    Reports, StageScoreEventTest,
    ::testing::Values(
        EventCase{"firstStartOfStageZero", [](StageScoreManager& m) { m.StartStage(0); },
                  {"playthrough_start", "stage_first_start", "stage_start"}},
        EventCase{"secondStart", [](StageScoreManager& m) { m.StartStage(4); m.Fail(4); m.StartStage(4); },
                  {"stage_first_start", "stage_start", "stage_end", "stage_start"}},
        EventCase{"clearAfterTwoRetries",
                  [](StageScoreManager& m) {
                      m.StartStage(2);
                      m.Fail(2);
                      m.StartStage(2);
                      m.Fail(2);
                      m.StartStage(2);
                      m.Success(2, 30, 0);
                  },
                  {"stage_first_start", "stage_start", "stage_end", "stage_start", "stage_end", "stage_start",
                   "stage_first_end", "stage_end", "post_score"}},
        EventCase{"secondClear",
                  [](StageScoreManager& m) {
                      // This clear comes without a start, yet the start after it sends no
                      // stage_first_start, because the stage has been played by then.
                      m.Success(2, 30, 0);
                      m.StartStage(2);
                      m.Success(2, 40, 0);
                  },
                  {"stage_first_end", "stage_end", "post_score", "stage_start", "stage_end", "post_score"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageScoreTest, EventParametersNameTheStageAndTheOutcome) {
    auto& recorder = Record();
    Normal().StartStage(12);
    Normal().Fail(12);
    Normal().Fail(12);
    Normal().StartStage(12);
    Normal().Success(12, 250, 1);
    const auto& sent = recorder.sent;
    // The first start sends two events, each fail one, the second start one and the clear three: 2
    // + 1 + 1 + 1 + 3 = 8. The indexes below rely on this order.
    ASSERT_EQ(sent.size(), 8u);
    EXPECT_EQ(sent[0].parameterNames, (std::vector<std::string>{"level_name"}));
    EXPECT_EQ(sent[0].Text(0), "Normal:000012");
    EXPECT_EQ(sent[2].name, "stage_end");
    EXPECT_EQ(sent[2].parameterNames, (std::vector<std::string>{"level_name", "success"}));
    EXPECT_EQ(sent[2].Text(1), "False");
    const auto& firstEnd = sent[5];
    EXPECT_EQ(firstEnd.name, "stage_first_end");
    EXPECT_EQ(firstEnd.parameterNames, (std::vector<std::string>{"level_name", "failure_count"}));
    // Both fails count, also the second one that had no start of its own.
    EXPECT_EQ(firstEnd.Text(1), "2");
    EXPECT_EQ(sent[6].Text(1), "True");
    const auto& score = sent[7];
    EXPECT_EQ(score.name, "post_score");
    EXPECT_EQ(score.parameterNames, (std::vector<std::string>{"level_name", "score", "continue_count"}));
    // The score travels as a 64-bit integer, not as text; Text() converts it only for the
    // comparison.
    EXPECT_TRUE(std::holds_alternative<int64_t>(score.values[1]));
    EXPECT_EQ(score.Text(1), "250");
    EXPECT_EQ(score.Text(2), "1");
}

TEST_F(StageScoreTest, TheTenthEndedGameSendsPlayTenTimesOnce) {
    auto& recorder = Record();
    // Nine fails on stages 0 to 8 and the clear of stage 20 make ten games across different
    // stages. The fail on 21 is the eleventh and must not send the event again.
    for (int i = 0; i < 9; ++i) Normal().Fail(i);
    Normal().Success(20, 5, 0);
    Normal().Fail(21);
    int count = 0;
    for (const std::string& name : recorder.Names()) count += name == "play_10_times";
    EXPECT_EQ(count, 1);
    // Sent by the clear that made the tenth game, after its own events.
    const std::vector<std::string> names = recorder.Names();
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[names.size() - 2], "play_10_times");
    EXPECT_EQ(names.back(), "stage_end");
}

TEST_F(StageScoreTest, WithoutCooperationNoEventsAndNoGamesAreCounted) {
    auto& recorder = Record();
    StageScoreManager alone("Alone");
    // Both links are switched off before the first report; the stage's own record is still kept,
    // as the clear count shows.
    alone.CoorperateWithAnalyticsManager = false;
    alone.CoorperateWithUserDataManager = false;
    alone.StartStage(1);
    alone.Success(1, 5, 1);
    EXPECT_TRUE(recorder.sent.empty());
    EXPECT_EQ(UserDataManager::Instance()->GetTotalGames(), 0);
    EXPECT_EQ(alone.GetScoreSet(1).clearCount, 1);
}

// Any type with such a Fields() can be stored as extra data; it needs no base class here.
struct Extra {
    int stars = 0;
    void Fields(engine::FieldVisitor& v) { v("stars", stars); }
};

TEST_F(StageScoreTest, ExtraStageDataLivesBesideTheRecord) {
    Normal().Success(3, 1, 0);
    Normal().SaveStageData(3, Extra{2});
    ASSERT_TRUE(Normal().LoadStageData<Extra>(3).has_value());
    EXPECT_EQ(Normal().LoadStageData<Extra>(3)->stars, 2);
    // Deletes the extra data only; the score record of the stage stays.
    Normal().DeleteStageData(3);
    EXPECT_FALSE(Normal().LoadStageData<Extra>(3).has_value());
    EXPECT_TRUE(Normal().HasScoreSet(3));
}

}  // namespace
