// The live stage preview, headless through its reload path: a changed file
// is played anew, a broken one puts the validator's errors on screen without
// taking the run down, and fixing the file brings the stage back.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/runner/Runner.h"
#include "app/runner/StagePreview.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DeviceInputSource.h"
#include "engine/platform/Input.h"
#include "engine/ui/Text.h"
#include "game/stages/PlayReport.h"
#include "game/stages/Stage.h"
#include "game/stages/ThisStageManager.h"

namespace fs = std::filesystem;

namespace {

// Edits a parsed fixture into several stage texts, writes them to a temporary folder and drives a
// StagePreview over them by hand, without a window. The fixture class owns the folder, the file
// path and the run options, and its helpers write the file and step frames. The stage and its
// on-screen text are then read through engine-wide lookups rather than through the preview. The
// last test needs none of this: it checks which argument combinations the parser accepts or
// refuses.
nlohmann::json Fixture() {
    std::ifstream in(fs::path(DS_SOURCE_DIR) / "tests/fixtures/check/SolvableStage.json");
    return nlohmann::json::parse(in);
}

// The fixture with its one pin renamed, so each version can be told apart.
std::string WithPin(const std::string& pin) {
    nlohmann::json j = Fixture();
    // Looks only at the root's direct children; the empty default lets a child without a name pass
    // by instead of throwing.
    for (auto& child : j["children"])
        if (child.value("name", "") == "Targets") child["children"][0]["name"] = pin;
    return j.dump(1);
}

// A missing manager or stage also gives false, so a false result alone doesn't prove that a stage
// without that name is running.
bool StageHas(const std::string& name) {
    ThisStageManager* manager = ThisStageManager::Instance();
    Stage* stage = manager ? manager->CurrentStage() : nullptr;
    if (!stage) return false;
    for (engine::Transform* t : stage->GetComponentsInChildren<engine::Transform>(true))
        if (t->gameObject()->name() == name) return true;
    return false;
}

// The line break after each text keeps a search from matching across the end of one and the start
// of the next.
std::string ShownText() {
    std::string all;
    for (engine::Text* t : engine::FindObjectsOfType<engine::Text>()) all += t->text() + "\n";
    return all;
}

class StagePreviewRun : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string, and the same string then holds the folder's real name.
        std::string pattern = (fs::temp_directory_path() / "ds-stage-preview-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        fs::create_directories(dir_ / "data");
        file_ = dir_ / "Draft.json";
        // The runtime and the play report outlive a single test, so both are cleared before the
        // options are filled in.
        engine::Runtime::Reset();
        PlayReport::Reset();
        options_.headless = true;
        options_.watch = true;
        options_.dataDir = (dir_ / "data").string();
        options_.stageFile = file_.string();
    }
    void TearDown() override {
        // Shut down first: the run's data directory lies inside the folder that is removed below.
        app::Shutdown();
        engine::Input::Reset();
        fs::remove_all(dir_);
    }
    // The temporary stream is closed at the end of the statement, so the whole text is in the file
    // before the caller asks the preview to look.
    void Write(const std::string& text) { std::ofstream(file_, std::ios::trunc) << text; }
    // BeforeFrame comes ahead of every engine frame. At 1/60 s a frame, the 90 frames used below
    // are 1.5 s of play.
    void Frames(app::StagePreview& preview, int n) {
        for (int i = 0; i < n; ++i) {
            preview.BeforeFrame();
            engine::Runtime::Get().Frame(1.0f / 60.0f);
        }
    }

    fs::path dir_, file_;
    app::RunOptions options_;
};

}  // namespace

// One road through the reloads: the services start once per process.
TEST_F(StagePreviewRun, ReloadsChangesSurvivesBrokenFilesAndRecovers) {
    Write(WithPin("FirstPin"));
    app::StagePreview preview(file_.string(), options_, std::make_shared<engine::DeviceInputSource>());
    ASSERT_TRUE(preview.Load()) << preview.ErrorText();
    Frames(preview, 90);
    EXPECT_TRUE(StageHas("FirstPin"));
    // Nothing was written since Load, so the same file must not be loaded twice.
    EXPECT_FALSE(preview.ReloadIfChanged());

    // A change is played anew (the new text is longer, so the size differs
    // however coarse the file system's clock).
    Write(WithPin("SecondPinName"));
    // True means that a change was seen and acted on, not that the new file is good; the broken
    // files below return true as well.
    EXPECT_TRUE(preview.ReloadIfChanged());
    EXPECT_TRUE(preview.playing());
    Frames(preview, 90);
    EXPECT_TRUE(StageHas("SecondPinName"));
    // Together with the check above this shows that the new stage replaced the old one instead of
    // joining it.
    EXPECT_FALSE(StageHas("FirstPin"));

    // Each of these three starts from a fresh fixture and spoils one thing, so the expected
    // message can only come from that change.
    nlohmann::json outside = Fixture();
    for (auto& child : outside["children"])
        if (child.value("name", "") == "Ball") child["position"] = {30, 4, 0};
    nlohmann::json noStage = Fixture();
    noStage["components"] = nlohmann::json::array();
    nlohmann::json unknown = Fixture();
    for (auto& child : unknown["children"])
        if (child.value("name", "") == "Floor") child["template"] = "furniture/NoSuchFloor";
    struct Case {
        std::string text;  // empty: the file is removed
        const char* says;
    };
    // The different indents also help to set one text's length apart from the next, since a reload
    // depends on the file being seen as changed.
    const Case broken[] = {
        {"{ \"name\": \"Draft\", \"children\": [", "not valid JSON"},
        {outside.dump(1), "outside the stage box"},
        {noStage.dump(), "needs a Stage"},
        {unknown.dump(2), "furniture/NoSuchFloor"},
        {"", "cannot be read"},
    };
    // One preview goes through all the cases in turn, so every case after the first starts from an
    // already broken state, not from a playing stage.
    for (const Case& c : broken) {
        SCOPED_TRACE(c.says);
        if (c.text.empty()) fs::remove(file_);
        else Write(c.text);
        // A removed file counts as a change too, which the last case relies on.
        EXPECT_TRUE(preview.ReloadIfChanged());
        EXPECT_FALSE(preview.playing());
        // Must stop here when the list is empty, because the next line reads its first entry.
        ASSERT_FALSE(preview.errors().empty());
        EXPECT_NE(preview.errors().front().find(c.says), std::string::npos) << preview.ErrorText();
        // The errors are on screen, and frames go on.
        Frames(preview, 5);
        EXPECT_NE(ShownText().find(c.says), std::string::npos) << ShownText();
        // The stage that played before is gone as well; only the messages are left on screen.
        EXPECT_EQ(ThisStageManager::Instance(), nullptr);
    }

    // Fixed: the stage plays again, the errors are gone.
    Write(WithPin("FirstPin"));
    // The last case removed the file, so this also covers a file that comes back.
    EXPECT_TRUE(preview.ReloadIfChanged());
    EXPECT_TRUE(preview.playing()) << preview.ErrorText();
    Frames(preview, 90);
    EXPECT_TRUE(StageHas("FirstPin"));
    EXPECT_EQ(ShownText().find("cannot be played"), std::string::npos);
}

TEST_F(StagePreviewRun, LooksAtTheFileOnlyEveryPollPeriod) {
    Write("{ \"name\": \"Draft\" }");
    app::StagePreview preview(file_.string(), options_, std::make_shared<engine::DeviceInputSource>());
    // The result is ignored on purpose: this text has no Stage component, and the test only counts
    // how often the file is loaded.
    preview.Load();
    EXPECT_FALSE(preview.Poll(10.0));  // the first look finds it as loaded
    Write("{ \"name\": \"Draft\", \"children\": [] }");
    // The new text is already on disk, but only half a period has passed since the look at 10.0,
    // so it goes unnoticed.
    EXPECT_FALSE(preview.Poll(10.0 + app::StagePreview::kPollSeconds / 2));
    EXPECT_TRUE(preview.Poll(10.0 + app::StagePreview::kPollSeconds * 1.5));
    // One load from the Load call and one from the last Poll; the two polls that returned false
    // added none.
    EXPECT_EQ(preview.loads(), 2);
}

TEST(StagePreviewArguments, WatchNeedsAFileAndTheFilePlaysByHand) {
    struct Case {
        std::vector<std::string> args;
        const char* refusal;  // null: accepted
    };
    // A missing value and an empty one are separate cases with separate messages, and the
    // --autoplay case puts --stage-file last to show that the conflict is found in that order too.
    const Case cases[] = {
        {{"--stage-file", "Draft.json", "--watch"}, nullptr},
        {{"--stage-file", "Draft.json", "--headless", "--frames", "60"}, nullptr},
        {{"--watch"}, "--watch watches a stage file"},
        {{"--stage-file"}, "--stage-file needs"},
        {{"--stage-file", ""}, "not an empty name"},
        {{"--headless", "--autoplay", "2", "--stage-file", "Draft.json"}, "cannot be used with --autoplay"},
        {{"--stage-file", "Draft.json", "--scene", "FrameworkShowcase"}, "cannot be used with"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto o = app::ParseArguments(c.args, error);
        // front and back need at least one argument, so an empty list can't be added as a case.
        SCOPED_TRACE(c.args.front() + " ... " + c.args.back());
        if (!c.refusal) {
            // Has to be an ASSERT, as the next line dereferences the result.
            ASSERT_TRUE(o.has_value()) << error;
            EXPECT_EQ(o->stageFile, "Draft.json");
            continue;
        }
        EXPECT_FALSE(o.has_value());
        EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
    }
}
