// The level checker finds strokes that clear a stage and rejects a stage no
// stroke clears; its validation names the file and field of each fault.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/runner/StageSim.h"
#include "engine/core/Clock.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/Input.h"
#include "engine/platform/LocalNotificationService.h"
#include "engine/platform/PlayerPrefs.h"
#include "integration/RunCommand.h"

namespace fs = std::filesystem;

namespace {

// Built from the source directory, so the fixtures are found whatever the working directory is.
const fs::path kFixtures = fs::path(DS_SOURCE_DIR) / "tests/fixtures/check";

std::string Tool(const std::string& name) { return std::string(DS_BINARY_DIR) + "/" + name; }

// Returns the line around the first match of key, without its newline, or an empty string when key
// is absent. In "a\nkey b\nc" the match is at 2 and the newlines at 1 and 7, so it takes 5
// characters from 2: "key b". On the very first line start is npos, and the unsigned arithmetic
// wraps so that the length comes out as end.
std::string LineWith(const std::string& out, const std::string& key) {
    const size_t at = out.find(key);
    if (at == std::string::npos) return {};
    const size_t start = out.rfind('\n', at);
    const size_t end = out.find('\n', at);
    return out.substr(start == std::string::npos ? 0 : start + 1, end == std::string::npos ? end : end - start - 1);
}

}  // namespace

TEST(CheckTool, ClearsTheSolvableFixtureAndRejectsTheUnsolvableOne) {
    struct Case {
        std::vector<std::string> files;
        bool succeeds;
        const char* summary;
    };
    const Case cases[] = {
        {{"SolvableStage.json"}, true, "1 passed, 0 failed"},
        {{"SolvableStage.json", "UnsolvableStage.json"}, false, "1 passed, 1 failed"},
        {{"UnsolvableStage.json"}, false, "0 passed, 1 failed"},
    };
    for (const Case& c : cases) {
        std::string command = Tool("dropstrike-check") + " -j 2 --no-measures";
        for (const auto& f : c.files) command += " --stage-file " + (kFixtures / f).string();
        int status = 0;
        const std::string out = integration::RunCommand(command, status);
        SCOPED_TRACE(command + "\n" + out);
        EXPECT_EQ(status == 0, c.succeeds);
        // The summary is the last line.
        ASSERT_GE(out.size(), 2u);
        const size_t lastLine = out.rfind('\n', out.size() - 2);
        EXPECT_EQ(out.substr(lastLine == std::string::npos ? 0 : lastLine + 1), std::string(c.summary) + "\n");
        for (const auto& f : c.files) {
            const std::string line = LineWith(out, "(" + fs::path(f).stem().string() + ")");
            ASSERT_FALSE(line.empty());
            if (f == "SolvableStage.json") {
                // The one rope cut over the ball: the first candidate is the answer.
                EXPECT_NE(line.find(": passed, R1 at 0.50s"), std::string::npos);
                EXPECT_NE(line.find("1 ropes, tried 1"), std::string::npos);
            } else {
                EXPECT_NE(line.find(": failed (no stroke clears it)"), std::string::npos);
            }
        }
    }
}

// What the old world-space search could apply but a finger cannot make (a
// rope wholly above the screen) does not count, and a stage whose strokes
// win only within a sliver of time is a lottery. A wide-open stage measures a
// high aimed share and a wide window; the report names the same.
TEST(CheckTool, RejectsUnreplayableAndLotteryStagesAndMeasuresTheOpenOne) {
    const fs::path json = fs::temp_directory_path() / ("ds-check-report-" + std::to_string(getpid()) + ".json");
    std::string command = Tool("dropstrike-check") + " -j 2 --json " + json.string();
    for (const char* f : {"SolvableStage.json", "OffScreenRopeStage.json", "LotteryStage.json"})
        command += " --stage-file " + (kFixtures / f).string();
    int status = 0;
    const std::string out = integration::RunCommand(command, status);
    SCOPED_TRACE(command + "\n" + out);
    EXPECT_NE(status, 0);
    const std::string offScreen = LineWith(out, "(OffScreenRopeStage)");
    EXPECT_NE(offScreen.find(": failed (no stroke clears it"), std::string::npos);
    EXPECT_NE(offScreen.find("; 1 ropes, tried 0"), std::string::npos);
    EXPECT_NE(LineWith(out, "(LotteryStage)").find("failed (timing lottery"), std::string::npos);
    EXPECT_NE(LineWith(out, "(SolvableStage)").find(": passed"), std::string::npos);

    std::ifstream in(json);
    const auto report = nlohmann::json::parse(in, nullptr, false);
    fs::remove(json);
    ASSERT_FALSE(report.is_discarded());
    EXPECT_EQ(report["passed"], 1);
    EXPECT_EQ(report["failed"], 2);
    for (const auto& stage : report["stages"]) {
        const std::string name = stage["template"];
        SCOPED_TRACE(name);
        if (name.find("SolvableStage") != std::string::npos) {
            EXPECT_TRUE(stage["passed"].get<bool>());
            EXPECT_GE(stage["singleShare"].get<double>(), 0.75);
            EXPECT_GE(stage["doubleShare"].get<double>(), 0.75);
            EXPECT_GE(stage["window"].get<double>(), 0.5);
            EXPECT_FALSE(stage["lottery"].get<bool>());
        } else if (name.find("LotteryStage") != std::string::npos) {
            EXPECT_TRUE(stage["lottery"].get<bool>());
            EXPECT_LT(stage["window"].get<double>(), 0.25);
            EXPECT_LT(stage["singleShare"].get<double>(), 0.5);
        } else {
            EXPECT_FALSE(stage["passed"].get<bool>());
            EXPECT_EQ(stage["tried"], 0);
        }
    }
}

class StageSimRuns : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test and process: tests run side by side.
        data_ = fs::temp_directory_path() / (std::string("ds-stage-sim-") +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                                             std::to_string(getpid()));
        fs::remove_all(data_);
        clockWasInstalled_ = engine::Clock::Installed();
        engine::DataFolder::SetOverride(data_.string());
        engine::PlayerPrefs::UseStoreAt(engine::DataFolder::Path());
        std::string error;
        ASSERT_TRUE(app::StageSim::Init(error)) << error;
    }
    // The process as the test found it: a run boots the game, which installs
    // input, a clock and its notification file and caches assets.
    void TearDown() override {
        engine::Runtime::Reset();
        engine::Resources::UnloadAll();
        engine::Input::Reset();
        if (!clockWasInstalled_) engine::Clock::ResetForTests();
        engine::HttpRequest::SetOffline(false);
        engine::LocalNotificationService::SetInstance(nullptr);
        engine::PlayerPrefs::Shutdown();
        engine::DataFolder::SetOverride("");
        fs::remove_all(data_);
    }
    static app::StageEntry Fixture(const char* file) {
        app::StageEntry e;
        e.levelType = "Fixture";
        e.templatePath = fs::path(file).stem().string();
        e.templateFile = (kFixtures / file).string();
        return e;
    }
    fs::path data_;
    bool clockWasInstalled_ = false;
};

// The run is deterministic: the winning strokes, replayed in a fresh world,
// clear the stage at the same frame.
TEST_F(StageSimRuns, FoundStrokesReplayToTheSameClear) {
    const app::StageEntry stage = Fixture("SolvableStage.json");
    const app::SearchResult found = app::StageSim::Search(stage, 1);
    ASSERT_TRUE(found.error.empty()) << found.error;
    ASSERT_TRUE(found.solved);
    // Fatal, because the next line indexes the first stroke. Rope 0 is the fixture's only rope.
    ASSERT_EQ(found.winner.strokes.size(), 1u);
    EXPECT_EQ(found.winner.strokes[0].ropes, std::vector<int>{0});

    // Only the strokes are handed over, so an equal end time shows that they alone decide the run.
    const app::RunResult again = app::StageSim::Replay(stage, found.winner.strokes);
    EXPECT_EQ(again.kind, app::RunResult::Kind::Won);
    EXPECT_FLOAT_EQ(again.endTime, found.winner.endTime);
}

// Without a cut the ball never falls: the run is lost, not won by waiting.
TEST_F(StageSimRuns, NoStrokeLosesTheSolvableFixture) {
    const app::RunResult r = app::StageSim::Play(Fixture("SolvableStage.json"), app::Candidate{});
    EXPECT_EQ(r.kind, app::RunResult::Kind::Lost);
}

// Ending a measuring run once nothing goes anywhere new must not turn a
// sample that would win into a loss: the measures equal the full runs'.
TEST_F(StageSimRuns, EndingLosersEarlyLeavesTheMeasuresAsTheFullRunsGiveThem) {
    for (const char* file : {"SolvableStage.json", "LotteryStage.json"}) {
        SCOPED_TRACE(file);
        const app::StageEntry stage = Fixture(file);
        const app::StageSim::Hold hold;
        const app::SearchResult found = app::StageSim::Search(stage, 1);
        ASSERT_TRUE(found.error.empty()) << found.error;
        app::StageSim::SetSettleEarly(false);
        const app::Measures full = app::StageSim::Measure(stage, found);
        app::StageSim::SetSettleEarly(true);
        const app::Measures early = app::StageSim::Measure(stage, found);
        EXPECT_GT(full.singleTries, 0);
        EXPECT_EQ(early.singleTries, full.singleTries);
        EXPECT_EQ(early.singleWins, full.singleWins);
        EXPECT_EQ(early.doubleTries, full.doubleTries);
        EXPECT_EQ(early.doubleWins, full.doubleWins);
        EXPECT_FLOAT_EQ(early.window, full.window);
    }
}

TEST_F(StageSimRuns, ABrokenStageFileIsReportedNotPlayed) {
    // Beside the data folder: every run starts from an empty one.
    const fs::path file = data_.string() + "-NotAStage.json";
    std::ofstream(file) << R"({"name": "NotAStage", "children": [{"name": "a"}]})";
    app::StageEntry e;
    e.templatePath = "NotAStage";
    e.templateFile = file.string();
    const app::SearchResult r = app::StageSim::Search(e, 0);
    EXPECT_FALSE(r.solved);
    EXPECT_NE(r.error.find("has no Stage on its root"), std::string::npos) << r.error;
    fs::remove(file);
}

// A level's second stage plays the same strokes to the same last bit of
// every pose whether the first stage was skipped or cleared, and whichever
// winning stroke cleared it: the checker may reach a stage by skipping.
TEST_F(StageSimRuns, AStagePlaysTheSameWhateverClearedTheStageBeforeIt) {
    std::vector<app::StageEntry> all;
    std::string error;
    ASSERT_TRUE(app::ListStages(all, error)) << error;
    ASSERT_GE(all.size(), 2u);
    const app::StageEntry& first = all[0];
    const app::StageEntry& second = all[1];
    ASSERT_EQ(second.row, first.row);
    ASSERT_EQ(second.stage, 1);

    app::StageSim::ClearLeadIns();
    const app::SearchResult answer = app::StageSim::Search(second, 1);
    ASSERT_TRUE(answer.solved) << answer.error;
    const app::SearchResult before = app::StageSim::Search(first, 0);
    ASSERT_TRUE(before.solved) << before.error;
    std::vector<const app::RunResult*> clears;
    for (const app::RunResult& w : before.winners)
        if (clears.size() < 2 && (clears.empty() || w.strokes[0].time != clears[0]->strokes[0].time))
            clears.push_back(&w);
    ASSERT_EQ(clears.size(), 2u) << "two clears of the first stage that differ";

    const app::RunResult skipped = app::StageSim::Replay(second, answer.winner.strokes);
    ASSERT_EQ(skipped.kind, app::RunResult::Kind::Won);
    for (const app::RunResult* clear : clears) {
        app::StageSim::SetLeadIn(first, clear->strokes);
        const app::RunResult played = app::StageSim::Replay(second, answer.winner.strokes);
        app::StageSim::ClearLeadIns();
        SCOPED_TRACE("first stage cleared by " + app::DescribeStrokes(clear->strokes));
        EXPECT_EQ(played.kind, skipped.kind);
        EXPECT_EQ(played.endTime, skipped.endTime);
        EXPECT_EQ(played.poseHash, skipped.poseHash);
    }
}

// The checker's answer for the first stage, written out as the touches its
// run sent, clears the stage when the game itself plays them headless; the
// title tap alone does not.
TEST_F(StageSimRuns, TheAnswerPlayedAsATouchScriptClearsTheStageInTheGame) {
    std::vector<app::StageEntry> stages;
    std::string error;
    ASSERT_TRUE(app::ListStages(stages, error)) << error;
    ASSERT_FALSE(stages.empty());
    const app::StageEntry& first = stages.front();
    ASSERT_EQ(first.stage, 0);
    const app::SearchResult found = app::StageSim::Search(first, 1);
    ASSERT_TRUE(found.solved) << first.Label() << ": " << found.error;
    const app::RunResult played = app::StageSim::Replay(first, found.winner.strokes);
    ASSERT_EQ(played.kind, app::RunResult::Kind::Won);
    const std::string& script = played.touchScript;
    // The title tap is the script's first two lines.
    size_t cut = script.find('\n');
    cut = cut == std::string::npos ? cut : script.find('\n', cut + 1);
    ASSERT_NE(cut, std::string::npos) << script;
    ASSERT_LT(cut + 1, script.size()) << "the answer's stroke is in the script";

    struct Case {
        const char* what;
        std::string touches;
        bool clears;
    };
    const std::vector<Case> cases = {
        {"the checker's touches", script, true},
        {"the title tap alone", script.substr(0, cut + 1), false},
    };
    for (const Case& c : cases) {
        const fs::path touches = data_.string() + "-touches.txt", folder = data_.string() + "-game";
        fs::remove_all(folder);
        std::ofstream(touches) << c.touches;
        int status = 0;
        const std::string out = integration::RunCommand(Tool("dropstrike") + " --headless --frames 900 --report --input " +
                                                            touches.string() + " --data-dir " + folder.string(),
                                                        status);
        EXPECT_EQ(status, 0) << out;
        const auto report = nlohmann::json::parse(LineWith(out, "\"stagesCleared\""), nullptr, false);
        ASSERT_FALSE(report.is_discarded()) << c.what << ":\n" << out;
        EXPECT_EQ(report.value("stagesCleared", -1) >= 1, c.clears) << c.what << ":\n" << c.touches << out;
        fs::remove(touches);
        fs::remove_all(folder);
    }
}

// Both validators read the same broken assets and name the file and field
// path of every fault, bodies outside the stage box included.
TEST(CheckValidate, NamesTheFileAndFieldOfEachFault) {
    // A small asset tree of seven files: one scene, two tables and four templates. References map
    // to files by prefix: "resource:Tables/Normal" is resources/Tables/Normal.json and
    // "template:stages/Good" is templates/stages/Good.json.
    const fs::path root = fs::temp_directory_path() / ("ds-check-validate-test-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "templates/stages");
    fs::create_directories(root / "resources/Tables");
    std::ofstream(root / "scenes/Game.json") << R"({"objects": [{"name": "Stages", "components": [
        {"type": "ThisStageManager", "normalLevelTable": "resource:Tables/Normal",
         "bonusLevelTable": "resource:Tables/Bonus"}]}]})";
    // The second entry is the fault: it names a template that exists but is not a stage.
    std::ofstream(root / "resources/Tables/Normal.json") << R"({"type": "LevelTable", "levelType": "Normal",
        "levelInfoList": [{"id": 1, "distance": 30, "stageList": ["template:stages/Good", "template:stages/NotAStage"]}]})";
    std::ofstream(root / "resources/Tables/Bonus.json") << R"({"type": "LevelTable", "levelType": "Bonus",
        "levelInfoList": [{"id": 1, "distance": 30, "stageList": ["template:stages/Good"]}]})";
    // A body in a corner of the box is inside it.
    std::ofstream(root / "templates/stages/Good.json") << R"({"name": "Good", "components": [{"type": "Stage"}],
        "children": [{"name": "Ball", "position": [8, -16, 0.5],
                      "components": [{"type": "SphereCollider"}, {"type": "Rigidbody"}]}]})";
    // Acceptable as a plain template; the fault is reported against the table that lists it as a
    // stage.
    std::ofstream(root / "templates/stages/NotAStage.json") << R"({"name": "NotAStage", "children": [{"name": "a"}]})";
    // The parent's offset counts: the ball sits at y 18.
    std::ofstream(root / "templates/stages/Outside.json") << R"({"name": "Outside", "components": [{"type": "Stage"}],
        "children": [{"name": "Shelf", "position": [0, 10, 0], "children": [{"name": "Ball", "position": [0, 8, 0],
                      "components": [{"type": "SphereCollider"}, {"type": "Rigidbody"}]}]}]})";
    std::ofstream(root / "templates/stages/Typos.json") << R"({"name": "Typos",
        "components": [{"type": "Stage", "colourType": "Normal"}],
        "children": [{"name": "Ball", "components": [{"type": "Rigidbody", "mass": "heavy"}]}]})";

    // Four faults in three files, since Typos.json has two. A misplaced body is named by its
    // object path, a bad field by its index path from the root.
    const char* expected[] = {
        "templates/stages/Outside.json: Shelf/Ball.position: body at (0, 18, 0) is outside the stage box",
        "templates/stages/Typos.json: root.components[0](Stage): colourType: unknown field",
        "templates/stages/Typos.json: root.children[0].components[0](Rigidbody): mass: expected a number",
        "resources/Tables/Normal.json: levelInfoList[0].stageList[1]: template stages/NotAStage has no Stage on its root",
    };
    std::string outputs[2];
    const std::string commands[2] = {Tool("dropstrike-check") + " --validate --assets " + root.string(),
                                     Tool("dropstrike-validate") + " --assets " + root.string()};
    for (int i = 0; i < 2; ++i) {
        int status = 0;
        outputs[i] = integration::RunCommand(commands[i], status);
        SCOPED_TRACE(commands[i] + "\n" + outputs[i]);
        EXPECT_NE(status, 0);
        for (const char* e : expected) EXPECT_NE(outputs[i].find(e), std::string::npos) << e;
        // A file without faults must not be named in the output at all.
        EXPECT_EQ(outputs[i].find("Good.json"), std::string::npos);
        // Files are counted, not faults: Outside, Typos and Normal fail, while Game, Bonus, Good
        // and NotAStage pass.
        EXPECT_NE(outputs[i].find("4 passed, 3 failed"), std::string::npos);
    }
    // The two tools must print the same text, so a change of wording or order in one has to reach
    // the other.
    EXPECT_EQ(outputs[0], outputs[1]);
    // The checks in this test are non-fatal, so a failed one does not skip this cleanup.
    fs::remove_all(root);
}
