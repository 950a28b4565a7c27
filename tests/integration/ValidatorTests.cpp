// The validator finds broken designer files before the game runs.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <stdlib.h>

#include "integration/RunCommand.h"

namespace fs = std::filesystem;

namespace {

// Runs the built validator on one assets folder and returns its text output; the command's result
// goes into status.
std::string RunValidator(const fs::path& assets, int& status) {
    return integration::RunCommand(std::string(DS_BINARY_DIR) + "/dropstrike-validate --assets " + assets.string(),
                                   status);
}

}  // namespace

TEST(Validator, ReportsEachBrokenFileWithItsFieldAndCountsTheRest) {
    const fs::path root = fs::temp_directory_path() / "ds-validator-test";
    // A folder left by a run that stopped early would change the counts below.
    fs::remove_all(root);
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "templates/stages");
    // The start scene has to be there, or its absence would count as a failure and the second run
    // could not end with status 0.
    std::ofstream(root / "scenes/Game.json") << R"({"objects": [{"name": "Camera"}]})";
    std::ofstream(root / "templates/stages/Good.json") << R"({"name": "Good", "children": [{"name": "a"}]})";
    std::ofstream(root / "templates/stages/Bad.json") << R"({"name": "Bad", "components": [{"type": "NoSuchThing"}]})";

    // Starting at 0 means the non-zero check cannot pass on the initial value.
    int status = 0;
    const std::string out = RunValidator(root, status);
    EXPECT_NE(status, 0);
    EXPECT_NE(out.find("Bad.json"), std::string::npos) << out;
    EXPECT_NE(out.find("unknown component type 'NoSuchThing'"), std::string::npos) << out;
    // Game.json and Good.json pass and Bad.json fails; with Bad.json removed, the same two passes
    // remain and the status becomes 0.
    EXPECT_NE(out.find("2 passed, 1 failed"), std::string::npos) << out;

    fs::remove(root / "templates/stages/Bad.json");
    const std::string clean = RunValidator(root, status);
    EXPECT_EQ(status, 0) << clean;
    EXPECT_NE(clean.find("2 passed, 0 failed"), std::string::npos) << clean;
    fs::remove_all(root);
}

TEST(Validator, FailsAnAssetFolderWithoutTheStartScene) {
    std::string pattern = (fs::temp_directory_path() / "ds-validator-noscene-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so pattern holds the real folder name only after
    // this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "templates/stages");
    std::ofstream(root / "templates/stages/Good.json") << R"({"name": "Good", "children": [{"name": "a"}]})";

    int status = 0;
    const std::string out = RunValidator(root, status);
    EXPECT_NE(status, 0) << out;
    EXPECT_NE(out.find("scenes/Game.json: missing"), std::string::npos) << out;
    // Good.json is the one pass; the absent scene itself counts as the failure.
    EXPECT_NE(out.find("1 passed, 1 failed"), std::string::npos) << out;
    fs::remove_all(root);
}
