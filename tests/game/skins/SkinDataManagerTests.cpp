/*
 * Drives the ball and pin skin managers over small hand-built tables, and checks both what they
 * return and the JSON and flags they leave in encrypted preferences. The fixture builds the tables
 * first; Balls and Pins then place a manager that holds raw pointers to them. Placing a manager
 * already makes it load or save its choice, so several tests check storage right after that.
 * Reload drops the world and rebuilds the tables but leaves the preferences alone, which is how a
 * saved choice is tested across scenes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/stages/StageTestSupport.h"
#include "engine/core/JsonUtility.h"
#include "engine/core/Runtime.h"
#include "game/skins/PinSkinDataManager.h"
#include "game/skins/SkinDataManager.h"
#include "services/app/EncryptedPrefs.h"

using gametest::GameTest;
using Lumetta::IOUtility::EncryptedPrefs;

namespace {

// Ball tables Skin {0 "DefaultBall" 3 colours, 1 "Stripe" 2 colours} and
// Skin2 {100 "Star" 1 colour}; pin tables Pin {0 "DefaultPin", 1 "Bowl"} and
// Pin2 {100 "Gold", 101 "Glass"}.
class SkinData_ : public GameTest {
protected:
    // The base set-up comes first, because the tables are filled with template objects that need a
    // world.
    void SetUp() override {
        GameTest::SetUp();
        BuildTables();
    }
    void TearDown() override {
        // Managers point into the tables without owning them, so the world is torn down before the
        // tables are freed.
        GameTest::TearDown();
        tables_.clear();
    }

    struct Row {
        int id;
        std::string name;
        int colors;
    };
    // The table is owned by tables_ and the returned pointer is good until that is cleared. Each
    // table has its own heap block, so adding more does not move earlier ones.
    SkinTable* Table(GroupType group, std::vector<Row> rows) {
        auto table = std::make_unique<SkinTable>();
        table->groupType = group;
        for (const Row& row : rows) {
            SkinInfo info;
            info.id = row.id;
            info.name = row.name;
            // Colour models are named by skin and index, so Stripe with two colours gives Stripe_0
            // and Stripe_1, the names the tests look for.
            for (int c = 0; c < row.colors; ++c)
                info.skins.emplace_back(MakeTemplate(row.name + "_" + std::to_string(c)));
            table->skinList.push_back(std::move(info));
        }
        tables_.push_back(std::move(table));
        return tables_.back().get();
    }

    // Passing an empty list gives a manager with no default skins, so a test can see the plain
    // rules for a new record.
    SkinDataManager* Balls(std::vector<std::string> defaults = {"DefaultBall"}) {
        return Place<SkinDataManager>("SkinDataManager", [&](SkinDataManager& m) {
            m.skinTableList = {skin_, skin2_};
            m.DefaultUnlockSkinKeys = defaults;
        });
    }
    PinSkinDataManager* Pins() {
        return Place<PinSkinDataManager>("PinSkinDataManager", [&](PinSkinDataManager& m) {
            m.skinTableList = {pin_, pin2_};
            m.DefaultUnlockSkinKeys = {"DefaultPin"};
        });
    }
    // The next scene load.
    void Reload() {
        // A manager pointer taken before this call is dead afterwards; place a new one to go on.
        engine::Runtime::Reset();
        // Tables hold templates of the old world; rebuild them for the new one.
        tables_.clear();
        BuildTables();
    }
    // Ids repeat between balls and pins on purpose to the checks: 0 and 1 are in Skin and Pin, 100
    // is in Skin2 and Pin2. Records therefore need separate keys, Skin_0 and Pin_0.
    void BuildTables() {
        skin_ = Table(GroupType::Skin, {{0, "DefaultBall", 3}, {1, "Stripe", 2}});
        skin2_ = Table(GroupType::Skin2, {{100, "Star", 1}});
        pin_ = Table(GroupType::Pin, {{0, "DefaultPin", 2}, {1, "Bowl", 1}});
        pin2_ = Table(GroupType::Pin2, {{100, "Gold", 1}, {101, "Glass", 1}});
    }
    // A missing key reads as the fallback passed here, so use HasEncryptedKey to tell whether
    // something was saved.
    static std::string Stored(const char* key) { return EncryptedPrefs::LoadEncryptedString(key, ""); }

    std::vector<std::unique_ptr<SkinTable>> tables_;
    SkinTable* skin_ = nullptr;
    SkinTable* skin2_ = nullptr;
    SkinTable* pin_ = nullptr;
    SkinTable* pin2_ = nullptr;
};

using SkinDataBall = SkinData_;
using SkinDataPin = SkinData_;

}  // namespace

// Nothing is called on the manager before the storage checks: placing it alone must write the
// first choice and the record.
TEST_F(SkinDataBall, FirstRunSavesTheChoiceAndTheDefaultSkinsRecord) {
    SkinDataManager* m = Balls();
    EXPECT_EQ(Stored("Skin"), R"({"groupType":0,"skinId":0,"colorId":0})");
    EXPECT_EQ(Stored("Skin_0"), R"({"skinId":0,"unlockList":[true,true,true]})")
        << "every colour of the default ball is unlocked";
    ASSERT_NE(m->GetCurrentSkin(), nullptr);
    EXPECT_EQ(m->GetCurrentSkin()->name(), "DefaultBall_0");
}

// The record is still written for skin 0, but without its name among the defaults the colours
// above 0 stay locked.
TEST_F(SkinDataBall, FirstRunWithoutADefaultNameUnlocksOnlyColourZero) {
    Balls({});
    EXPECT_EQ(Stored("Skin_0"), R"({"skinId":0,"unlockList":[true,false,false]})");
}

TEST_F(SkinDataBall, CurrentSkinClampsTheColourToTheLastOne) {
    SkinDataManager* m = Balls();
    // Stripe has colours 0 and 1, so the requested colour 7 resolves to Stripe_1. The same request
    // again returns false, because the choice did not change.
    EXPECT_TRUE(m->UpdateCurrentSkin(SkinData(GroupType::Skin, 1, 7)));
    ASSERT_NE(m->GetCurrentSkin(), nullptr);
    EXPECT_EQ(m->GetCurrentSkin()->name(), "Stripe_1");
    EXPECT_FALSE(m->UpdateCurrentSkin(SkinData(GroupType::Skin, 1, 7))) << "the same choice again";
    EXPECT_TRUE(m->UpdateCurrentSkin(SkinData(GroupType::Skin2, 100, 0)));
    EXPECT_EQ(m->GetCurrentSkin()->name(), "Star_0");
}

TEST_F(SkinDataBall, ChoiceSurvivesAReload) {
    Balls()->UpdateCurrentSkin(SkinData(GroupType::Skin, 1, 1));
    // From here the first manager no longer exists; the choice can reach the second one just
    // through the preferences.
    Reload();
    SkinDataManager* m = Balls();
    ASSERT_TRUE(m->CurrentSkinData());
    EXPECT_EQ(*m->CurrentSkinData(), SkinData(GroupType::Skin, 1, 1));
    EXPECT_EQ(m->GetCurrentSkin()->name(), "Stripe_1");
}

TEST_F(SkinDataBall, MissingSkinOrTableGivesNothing) {
    SkinDataManager* m = Balls();
    // An unknown skin id can be chosen without failing; the lookup afterwards yields null, so
    // callers of GetCurrentSkin must check for it.
    m->UpdateCurrentSkin(SkinData(GroupType::Skin, 42, 0));
    EXPECT_EQ(m->GetCurrentSkin(), nullptr);
    // This manager lists the two ball tables alone, so a pin group has no table to search.
    EXPECT_EQ(m->GetInfo(GroupType::Pin, 0), nullptr);
    EXPECT_EQ(skin_->GetSkin(42, 0), nullptr);
}

TEST_F(SkinDataBall, UnlockWritesTheGroupFlagOnce) {
    SkinDataManager* m = Balls();
    EXPECT_FALSE(m->Unlock(GroupType::Skin, "DefaultBall")) << "unlocked by default";
    EXPECT_FALSE(m->IsUnlocked("0_Stripe", "Stripe"));
    // Returns true just when the call changes something. The flag key is the group number, an
    // underscore and the skin name, here 0_Stripe, and the overload taking the key directly sees
    // the same flag.
    EXPECT_TRUE(m->Unlock(GroupType::Skin, "Stripe"));
    EXPECT_TRUE(EncryptedPrefs::LoadEncryptedBool("0_Stripe", false));
    EXPECT_FALSE(m->Unlock("0_Stripe", "Stripe"));
    EXPECT_FALSE(m->IsUnlocked("2_Stripe", "Stripe")) << "the flag carries the group number";
}

TEST_F(SkinDataBall, UnlockNewColorStartsAboveColourZero) {
    SkinDataManager* m = Balls({});
    // Null stands for nothing newly unlocked, whether the colour was open already or the skin does
    // not exist.
    EXPECT_EQ(m->UnlockNewColor(GroupType::Skin, 1, "Stripe", 0), nullptr) << "colour 0 starts unlocked";
    const SkinSaveData* record = m->UnlockNewColor(GroupType::Skin, 1, "Stripe", 1);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->unlockList, (std::vector<bool>{true, true}));
    EXPECT_EQ(Stored("Skin_1"), R"({"skinId":1,"unlockList":[true,true]})");
    EXPECT_EQ(m->UnlockNewColor(GroupType::Skin, 1, "Stripe", 1), nullptr) << "already unlocked";
    EXPECT_EQ(m->UnlockNewColor(GroupType::Skin, 55, "Nope", 1), nullptr) << "no such skin";
}

TEST_F(SkinDataBall, UnlockNewColorPastTheListGrowsIt) {
    SkinDataManager* m = Balls({});
    // Stripe starts as {true, false}. Unlocking index 3 stretches the list to four flags, and the
    // skipped index 2 is filled in as locked.
    const SkinSaveData* record = m->UnlockNewColor(GroupType::Skin, 1, "Stripe", 3);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->unlockList, (std::vector<bool>{true, false, false, true}));
}

TEST_F(SkinDataBall, ShortSavedRecordIsPaddedAndSavedAgain) {
    SkinDataManager* m = Balls({});
    // Placing the manager has already saved a full record for this skin, so the short one must be
    // written after that to take effect.
    EncryptedPrefs::SaveEncryptedString("Skin_0", R"({"skinId":0,"unlockList":[true]})");
    const SkinSaveData* record = m->LoadSkinSaveData(GroupType::Skin, 0, "0_DefaultBall", "DefaultBall");
    ASSERT_NE(record, nullptr);
    // The table gives this skin three colours, so two locked flags are added behind the saved one
    // and the result is written back.
    EXPECT_EQ(record->unlockList, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Stored("Skin_0"), R"({"skinId":0,"unlockList":[true,false,false]})");
    EXPECT_TRUE(m->HasLookingColor());
}

TEST_F(SkinDataBall, RecordOfAnUnsavedSkinStaysInMemory) {
    SkinDataManager* m = Balls();
    // Star has one colour and it starts unlocked, so the record is complete at once, yet loading
    // it alone writes no Skin_100 key.
    const SkinSaveData* record = m->LoadSkinSaveData(GroupType::Skin2, 100, "2_Star", "Star");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->unlockList, (std::vector<bool>{true}));
    EXPECT_FALSE(EncryptedPrefs::HasEncryptedKey("Skin_100"));
    EXPECT_FALSE(m->HasLookingColor());
    EXPECT_EQ(m->LoadSkinSaveData(GroupType::Skin2, 7, "2_X", "X"), nullptr);
    // The failed lookup of skin 7 just before leaves no current record, rather than keeping the
    // one for Star.
    EXPECT_FALSE(m->CurrentSkinSaveData());
}

// The ball manager looks a new record's skin up by the group's place in
// Skin, Skin2, Pin, Pin2, so the pin tables appended by the skin lists work.
TEST_F(SkinDataBall, NewRecordsFindPinSkinsInAppendedTables) {
    SkinDataManager* m = Balls();
    // Added after the manager was placed, so the lookup must read the list as it is now.
    m->skinTableList = {skin_, skin2_, pin_, pin2_};
    // Pin is at index 2; read as index 1 it would find Skin2, which has no skin 1.
    const SkinSaveData* record = m->LoadSkinSaveData(GroupType::Pin, 1, "1_Bowl", "Bowl");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->unlockList.size(), 1u);
    // The index follows table order, not group number: Pin is stored as 1 but sits at index 2,
    // while Skin2 is keyed as 2 but sits at index 1.
    for (auto [group, index] : {std::pair{GroupType::Skin, 0}, {GroupType::Pin, 2}, {GroupType::Skin2, 1},
                                {GroupType::Pin2, 3}})
        EXPECT_EQ(SkinDataManager::GroupType2Index(group), index);
}

// Pins share the preferences with balls, so their choice and records must use the Pin prefix and
// leave the Skin key untouched.
TEST_F(SkinDataPin, UsesItsOwnKeysAndDefaults) {
    PinSkinDataManager* m = Pins();
    EXPECT_EQ(Stored("Pin"), R"({"groupType":1,"skinId":0,"colorId":0})");
    EXPECT_EQ(Stored("Pin_0"), R"({"skinId":0,"unlockList":[true,true]})");
    EXPECT_FALSE(EncryptedPrefs::HasEncryptedKey("Skin"));
    EXPECT_EQ(m->GetCurrentSkin()->name(), "DefaultPin_0");
    EXPECT_TRUE(m->IsUnlocked("1_DefaultPin", "DefaultPin"));
}

TEST_F(SkinDataPin, NotUnlockedSkinVisitsEachSkinOnce) {
    PinSkinDataManager* m = Pins();
    // The argument is a place in this manager's own list: 0 is Pin and 1 is Pin2. Either locked
    // skin may come back, so the test accepts both names.
    const SkinInfo* first = m->GetNotUnlockSkin(1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->name == "Gold" || first->name == "Glass");
    m->Unlock(GroupType::Pin2, "Gold");
    // Repeated because one draw could be right by luck: a pick that still took Gold half the time
    // would pass all eight rounds once in 256.
    for (int i = 0; i < 8; ++i) {
        const SkinInfo* next = m->GetNotUnlockSkin(1);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->name, "Glass");
    }
    m->Unlock(GroupType::Pin2, "Glass");
    // Null covers both a table with nothing left to unlock and, below, an index past the list.
    EXPECT_EQ(m->GetNotUnlockSkin(1), nullptr);
    EXPECT_EQ(m->GetNotUnlockSkin(0)->name, "Bowl") << "DefaultPin counts as unlocked";
    EXPECT_EQ(m->GetNotUnlockSkin(5), nullptr);
}
