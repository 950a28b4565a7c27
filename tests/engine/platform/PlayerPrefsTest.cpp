/*
 * Exercises the static PlayerPrefs calls, which pass everything to one store shared by the whole
 * process. That store is either the default one in the data folder, one handed over with SetStore,
 * or one opened by UseStoreAt. Because the shared store and the folder override outlive a test,
 * the fixture resets both before and after each one.
 */
#include "engine/platform/PlayerPrefs.h"

#include "PlatformTestSupport.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"

#include <gtest/gtest.h>

namespace {
using engine::DataFolder;
using engine::Files;
using engine::PlayerPrefs;
using engine::PreferenceStore;
using platform_test::TempFolder;

class PlayerPrefsTest : public ::testing::Test {
protected:
    // A store an earlier test left installed would answer instead of the default one.
    void SetUp() override {
        PlayerPrefs::SetStore(nullptr);
        DataFolder::SetOverride(dir / "data");
    }
    void TearDown() override {
        // Runs before dir is destroyed, so the shared store is let go while its folder still
        // exists.
        PlayerPrefs::SetStore(nullptr);
        DataFolder::ClearOverride();
    }
    TempFolder dir;
};

TEST_F(PlayerPrefsTest, TheDefaultStoreLivesInTheDataFolderAndShutdownSavesIt) {
    PlayerPrefs::SetInt("level", 12);
    PlayerPrefs::SetString("name", "drop");
    PlayerPrefs::SetFloat("volume", 0.75f);
    EXPECT_EQ(PlayerPrefs::Store().FilePath(), dir / "data/prefs.json");
    // Setting values writes nothing; the file first appears with Shutdown below.
    EXPECT_FALSE(Files::Exists(dir / "data/prefs.json"));

    EXPECT_TRUE(PlayerPrefs::Shutdown());
    ASSERT_TRUE(Files::Exists(dir / "data/prefs.json"));

    // The next call opens the saved store again.
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 12);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "drop");
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
    // "name" holds a string, so reading it as an int gives the caller's default.
    EXPECT_EQ(PlayerPrefs::GetInt("name", -1), -1);
}

TEST_F(PlayerPrefsTest, TheFacadeAnswersFromTheStoreItWasGiven) {
    auto store = std::make_shared<PreferenceStore>();
    // With "a" the store is {"a":1}, 7 bytes; the 26 characters meant for "b" can never fit in 16.
    store->SetSizeLimit(16);
    PlayerPrefs::SetStore(store);

    EXPECT_TRUE(PlayerPrefs::SetInt("a", 1));
    EXPECT_FALSE(PlayerPrefs::SetString("b", "far too long for the limit"));
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_TRUE(PlayerPrefs::Save());
    // The store has no path, so the save is seen through its counter and not through a file.
    EXPECT_EQ(store->SaveCount(), 1u);
    PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(store->HasKey("a"));
    PlayerPrefs::SetInt("c", 3);
    PlayerPrefs::DeleteAll();
    EXPECT_EQ(store->KeyCount(), 0u);
    EXPECT_FALSE(Files::DirectoryExists(dir / "data"));  // the default store was never opened
}

TEST_F(PlayerPrefsTest, UseStoreAtSwitchesFolders) {
    PlayerPrefs::UseStoreAt(dir / "one");
    PlayerPrefs::SetInt("where", 1);
    // Saved explicitly, so the test does not depend on whether switching stores saves the old one.
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::UseStoreAt(dir / "two");
    EXPECT_FALSE(PlayerPrefs::HasKey("where"));
    PlayerPrefs::UseStoreAt(dir / "one");
    EXPECT_EQ(PlayerPrefs::GetInt("where"), 1);
}

}  // namespace
