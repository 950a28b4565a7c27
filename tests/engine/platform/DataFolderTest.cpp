/*
 * Checks how DataFolder picks its folder and when it creates it. Resolve reads its sources again
 * on each call, which lets a test change an environment variable and see the new answer at once,
 * while Path also makes the folder on disk. The fixture points HOME into a temporary folder.
 */
#include "engine/platform/DataFolder.h"

#include "PlatformTestSupport.h"
#include "engine/platform/Files.h"

#include <gtest/gtest.h>

namespace {
using engine::DataFolder;
using platform_test::ScopedEnv;
using platform_test::TempFolder;

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override { DataFolder::ClearOverride(); }
    void TearDown() override {
        DataFolder::ClearOverride();
        DataFolder::Reset();
    }
    // Must stay above home, whose initializer uses it; members are initialised in declaration
    // order.
    TempFolder dir;
    ScopedEnv env{"DROPSTRIKE_DATA_DIR", std::nullopt};
    ScopedEnv xdg{"XDG_DATA_HOME", std::nullopt};
    ScopedEnv home{"HOME", dir / "home"};
};

TEST_F(DataFolderTest, EachSourceWinsOverTheOnesAfterIt) {
    EXPECT_EQ(DataFolder::Resolve(), dir / "home/.local/share/dropstrike");

    ::setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    // A dropstrike folder is appended to the XDG base, whereas DROPSTRIKE_DATA_DIR below is taken
    // exactly as given.
    EXPECT_EQ(DataFolder::Resolve(), dir / "xdg/dropstrike");

    ::setenv("DROPSTRIKE_DATA_DIR", (dir / "env").c_str(), 1);
    EXPECT_EQ(DataFolder::Resolve(), dir / "env");

    DataFolder::SetOverride(dir / "option");
    EXPECT_EQ(DataFolder::Resolve(), dir / "option");

    DataFolder::ClearOverride();
    EXPECT_EQ(DataFolder::Resolve(), dir / "env");
}

TEST_F(DataFolderTest, EmptyAndRelativeVariablesAreIgnored) {
    ::setenv("DROPSTRIKE_DATA_DIR", "", 1);
    ::setenv("XDG_DATA_HOME", "relative/data", 1);
    // Both higher sources are set but unusable, so the choice falls through to HOME.
    EXPECT_EQ(DataFolder::Resolve(), dir / "home/.local/share/dropstrike");
}

TEST_F(DataFolderTest, PathCreatesTheFolderOnFirstUseAndFollowsANewOverride) {
    const std::string first = dir / "first/deep";
    DataFolder::SetOverride(first);
    // Setting the override touches nothing on disk; the folder appears with the Path call.
    EXPECT_FALSE(engine::Files::DirectoryExists(first));
    EXPECT_EQ(DataFolder::Path(), first);
    EXPECT_TRUE(engine::Files::DirectoryExists(first));

    const std::string second = dir / "second";
    DataFolder::SetOverride(second);
    EXPECT_EQ(DataFolder::Path(), second);
    EXPECT_TRUE(engine::Files::DirectoryExists(second));
}

}  // namespace
