// The level checker fails a stage whose objects sit under the in-play HUD,
// naming the object, the HUD element and the screen; a stage that keeps
// clear passes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "integration/RunCommand.h"

namespace fs = std::filesystem;

namespace {

const fs::path kFixtures = fs::path(DS_SOURCE_DIR) / "tests/fixtures/check";

std::string CheckStage(const std::string& file, int& status) {
    return integration::RunCommand(std::string(DS_BINARY_DIR) + "/dropstrike-check --no-measures --stage-file " +
                                       (kFixtures / file).string(),
                                   status);
}

}  // namespace

TEST(HudOverlapCheck, FailsABlockUnderTheSkinButtonAndPassesAClearStage) {
    int status = 0;
    std::string out = CheckStage("HudOverlapStage.json", status);
    SCOPED_TRACE(out);
    EXPECT_NE(status, 0);
    // The stage itself is solvable: only the HUD makes it fail.
    EXPECT_NE(out.find("(HudOverlapStage): failed (HUD overlap: UnderSkinButton under GamePanel/SkinButton on 9:16 "
                       "1080x1920"),
              std::string::npos);
    EXPECT_EQ(out.find("no stroke clears it"), std::string::npos);
    EXPECT_EQ(out.find("HUD overlap: Ball"), std::string::npos);
    EXPECT_NE(out.find("0 passed, 1 failed"), std::string::npos);

    out = CheckStage("SolvableStage.json", status);
    SCOPED_TRACE(out);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out.find("HUD overlap"), std::string::npos);
}
