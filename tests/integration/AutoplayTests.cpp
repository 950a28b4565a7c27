// Autoplay plays levels through the real scene with the checker's strokes:
// three levels from a fresh start end at level index 3 with the coins the
// levels' gold and crown pins pay.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/runner/Runner.h"
#include "app/runner/StageSim.h"
#include "engine/core/Resources.h"
#include "game/stages/BasePin.h"
#include "integration/RunCommand.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Coins a stage template pays when all its pins fall.
int CoinsOf(const std::string& templatePath) {
    std::ifstream in(engine::Resources::AssetsRoot() / "templates" / (templatePath + ".json"));
    const Json stage = Json::parse(in);
    int coins = 0;
    std::function<void(const Json&)> walk = [&](const Json& o) {
        const std::string t = o.value("template", "");
        if (t == "pins/GoldPin") coins += GoldPin::earnCoinAmount;
        if (t == "pins/CrownPin") coins += CrownPin::earnCoinAmount;
        for (const Json& c : o.value("children", Json::array())) walk(c);
    };
    walk(stage);
    return coins;
}

}  // namespace

TEST(Autoplay, ThreeLevelsEndAtLevelIndexThreeWithTheirCoins) {
    // Per process: other builds may run this test at the same time.
    const fs::path data = fs::temp_directory_path() / ("ds-autoplay-test-" + std::to_string(getpid()));
    fs::remove_all(data);
    int status = 0;
    const std::string out = integration::RunCommand(
        std::string(DS_BINARY_DIR) + "/dropstrike --headless --autoplay 3 --report --data-dir " + data.string(), status);
    fs::remove_all(data);
    ASSERT_EQ(status, 0) << out;

    std::vector<Json> events;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] == '{') events.push_back(Json::parse(line));
    ASSERT_FALSE(events.empty()) << out;

    std::vector<int> loadedLevels;
    int levelClears = 0, stageClears = 0, paid = 0;
    for (const Json& e : events) {
        const std::string kind = e["event"];
        if (kind == "sceneLoaded") loadedLevels.push_back(e["level"]);
        if (kind == "levelClear") ++levelClears;
        if (kind == "stageClear") ++stageClears;
        if (kind == "coinsPaid") paid += e["coins"].get<int>();
    }
    EXPECT_EQ(loadedLevels, (std::vector<int>{0, 1, 2, 3})) << out;
    EXPECT_EQ(levelClears, 3);

    // The first three rows of the normal table, as a fresh start plays them.
    std::vector<app::StageEntry> stages;
    std::string error;
    ASSERT_TRUE(app::ListStages(stages, error)) << error;
    int expectedStages = 0, expectedCoins = 0;
    for (const app::StageEntry& s : stages) {
        if (s.levelType != "Normal" || s.row > 2) continue;
        ++expectedStages;
        expectedCoins += CoinsOf(s.templatePath);
    }
    EXPECT_EQ(stageClears, expectedStages) << out;

    const Json& report = events.back();
    ASSERT_EQ(report["event"], "report") << out;
    EXPECT_EQ(report["level"], 3);
    EXPECT_EQ(report["levelsPlayed"], 3);
    EXPECT_EQ(report["skips"], 0) << out;
    // A pin knocked in an attempt that was retried pays again in the new copy.
    if (report["retries"] == 0) {
        EXPECT_EQ(paid, expectedCoins) << out;
    }
    EXPECT_EQ(report["coins"], paid);
}

TEST(Autoplay, ArgumentsAreChecked) {
    struct Case {
        std::vector<std::string> args;
        int autoplay;  // -1: refused
    };
    const Case cases[] = {
        {{"--headless", "--autoplay", "5"}, 5},
        {{"--headless", "--autoplay", "0"}, -1},
        {{"--headless", "--autoplay", "two"}, -1},
        {{"--headless", "--autoplay"}, -1},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto o = app::ParseArguments(c.args, error);
        SCOPED_TRACE(c.args.back());
        if (c.autoplay < 0) {
            EXPECT_FALSE(o.has_value());
            EXPECT_NE(error.find("--autoplay"), std::string::npos) << error;
        } else {
            ASSERT_TRUE(o.has_value()) << error;
            EXPECT_EQ(o->autoplay, c.autoplay);
        }
    }
    // It plays on its own: with a window or a touch script it refuses to start.
    app::RunOptions windowed;
    windowed.autoplay = 1;
    EXPECT_EQ(app::Run(windowed), 2);
}

namespace {

// Every file below `root`, by its path relative to it, with its bytes.
std::map<std::string, std::string> FilesBelow(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[fs::relative(entry.path(), root).generic_string()] = bytes.str();
    }
    return files;
}

// The event lines without the resident sizes, which depend on the machine.
std::string WithoutResidentSizes(const std::string& out) {
    std::string text;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line[0] == '{') {
            Json j = Json::parse(line);
            j.erase("rssKiB");
            j.erase("peakRssKiB");
            line = j.dump();
        }
        text += line + "\n";
    }
    return text;
}

}  // namespace

// The program's clock is the frame clock headless, so two runs with the same
// arguments print the same events and leave the same saved bytes: prefs,
// play records and analytics files alike.
TEST(Autoplay, TwoIdenticalRunsMatchByteForByte) {
    std::string outs[2];
    std::map<std::string, std::string> saved[2];
    for (int i = 0; i < 2; ++i) {
        const fs::path data = fs::temp_directory_path() /
                              ("ds-autoplay-twice-" + std::to_string(getpid()) + "-" + std::to_string(i));
        fs::remove_all(data);
        int status = 0;
        outs[i] = integration::RunCommand(std::string(DS_BINARY_DIR) +
                                              "/dropstrike --headless --autoplay 1 --report --data-dir " +
                                              data.string(),
                                          status);
        ASSERT_EQ(status, 0) << outs[i];
        saved[i] = FilesBelow(data);
        fs::remove_all(data);
    }
    EXPECT_EQ(WithoutResidentSizes(outs[0]), WithoutResidentSizes(outs[1]));
    ASSERT_FALSE(saved[0].empty());
    EXPECT_EQ(saved[0].size(), saved[1].size());
    for (const auto& [path, bytes] : saved[0]) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(saved[1].count(path));
        EXPECT_TRUE(bytes == saved[1].at(path)) << "the saved bytes differ";
    }
}
