/*
 * Checks the skin pages from their fixed rules up to saved state: how groups map to pages, how the
 * roulette slows down and where it lands, and what selecting, deciding and unlocking leave in the
 * store. The mapping and wait tests call static functions without a garage; the others build one
 * with Garage() and drive the list, a page or the control directly. Roulettes run as routines, so
 * nothing is decided until frames have passed. Tests of saved state write to the store before
 * building the garage, or relaunch and build it again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "SkinGroupTestSupport.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Text.h"
#include "game/skins/SkinData.h"
#include "services/app/EncryptedPrefs.h"

// Done in this one source file and not in the header, which more than one test file includes.
ENGINE_REGISTER_TYPE(CountingCarItem)

namespace {

using Lumetta::IOUtility::EncryptedPrefs;
using skintest::SkinGroupTest;

// One row ties a group to its page index, to the way its skins are won and to whether it holds
// balls.
struct MappingCase {
    GroupType group;
    int index;
    SkinGroupType kind;
    bool ball;
};

class SkinGroupMappingTest : public ::testing::TestWithParam<MappingCase> {};

// Both directions are checked, so a page order changed in only one of the two functions fails.
TEST_P(SkinGroupMappingTest, GroupsMapToPagesBothWaysAndToHowTheyAreWon) {
    const MappingCase& c = GetParam();
    EXPECT_EQ(SkinGroupList::GroupType2Index(c.group), c.index);
    EXPECT_EQ(SkinGroupList::Index2GroupType(c.index), c.group);
    EXPECT_EQ(SkinGroupList::GetSkinGroupType(c.group), c.kind);
    EXPECT_EQ(SkinGroupList::IsBallSkin(c.group), c.ball);
}

INSTANTIATE_TEST_SUITE_P(Groups, SkinGroupMappingTest,
                         ::testing::Values(MappingCase{GroupType::Skin, 0, SkinGroupType::Coin, true},
                                           MappingCase{GroupType::Skin2, 1, SkinGroupType::Coin, true},
                                           MappingCase{GroupType::Pin, 2, SkinGroupType::ChestKey, false},
                                           MappingCase{GroupType::Pin2, 3, SkinGroupType::Box, false}));

// Step n of a roulette with the given number of flashes, and the frames that step is expected to
// last.
struct WaitCase {
    int n;
    int flashes;
    int frames;
};

class SkinGroupRouletteWaitTest : public ::testing::TestWithParam<WaitCase> {};

TEST_P(SkinGroupRouletteWaitTest, TheHighlightSlowsDownTowardsTheEnd) {
    const WaitCase& c = GetParam();
    EXPECT_EQ(SkinGroup::FramesToWait(c.n, c.flashes), c.frames);
}

// The wait grows at 40, 60 and 80 percent of the run. With 20 flashes, step 7 is at 0.35 and waits
// 4 frames, step 8 at 0.4 waits 5, step 12 at 0.6 waits 6 and step 16 at 0.8 waits 9. The rows sit
// on both sides of each change.
INSTANTIATE_TEST_SUITE_P(Steps, SkinGroupRouletteWaitTest,
                         ::testing::Values(WaitCase{0, 20, 4}, WaitCase{7, 20, 4}, WaitCase{8, 20, 5},
                                           WaitCase{11, 20, 5}, WaitCase{12, 20, 6}, WaitCase{15, 20, 6},
                                           WaitCase{16, 20, 9}, WaitCase{19, 20, 9},
                                           // 7 / 18 is just below 0.4 in floating point; 8 / 18 is above.
                                           WaitCase{7, 18, 4}, WaitCase{8, 18, 5}));

TEST_F(SkinGroupTest, PagesFollowTheTablesInPageOrder) {
    Garage();
    ASSERT_EQ(list->Groups().size(), 4u);
    const GroupType order[] = {GroupType::Skin, GroupType::Skin2, GroupType::Pin, GroupType::Pin2};
    for (int i = 0; i < 4; ++i) {
        const SkinGroup* page = list->Groups()[static_cast<size_t>(i)].get();
        EXPECT_EQ(page->MyGroupType(), order[i]);
        EXPECT_EQ(list->GroupOf(order[i]), page);
    }
    EXPECT_EQ(list->Groups()[2]->MySkinGroupType(), SkinGroupType::ChestKey);
    // Buttons in table order, owning only the default skins.
    const SkinGroup* balls = list->GroupOf(GroupType::Skin);
    ASSERT_EQ(balls->GetTotalItemAmount(), 6);
    EXPECT_EQ(balls->CarItems()[3]->SkinId(), 3);
    // The prefix stands for the group, not for the skin's id, which happens to be 0 here as well:
    // other skins of this page are saved with "0_" too.
    EXPECT_EQ(balls->CarItems()[0]->MyKey(), "0_DefaultBall");
    EXPECT_TRUE(balls->CarItems()[0]->IsUnlocked());
    EXPECT_FALSE(balls->CarItems()[1]->IsUnlocked());
    // 6 + 4 + 4 + 3 skins, of which the two default ones are owned. The ball totals below cover
    // the first two pages only, 6 + 4, with one owned.
    EXPECT_EQ(list->GetTotalItemAmount(), 17);
    EXPECT_EQ(list->GetTotalUnlockedAmount(), 2);
    EXPECT_EQ(list->GetTotalBallItemAmount(), 10);
    EXPECT_EQ(list->GetTotalUnlockedBallAmount(), 1);
    EXPECT_EQ(list->GetGroupItemAmount(GroupType::Pin2), 3);
    EXPECT_EQ(list->GetTotalUnlockedItemAmount(GroupType::Pin), 1);
    // The dots: one per page, the first lit.
    ASSERT_EQ(tabDot->Dots().size(), 4u);
    EXPECT_EQ(tabDot->Dots()[0]->MyColor(), engine::Color::white);
    EXPECT_EQ(tabDot->Dots()[1]->MyColor(), TabDot::kOffColor);
    // Models sit on their buttons as display replicas.
    CarItem* stripe = list->GroupOf(GroupType::Skin)->GetCarItem(1);
    ASSERT_NE(stripe->TargetSkinTrans(), nullptr);
    EXPECT_EQ(stripe->TargetSkinTrans()->localScale(), engine::Vector3(100, 100, 100));
    CarItem* bowl = list->GroupOf(GroupType::Pin)->GetCarItem(1);
    EXPECT_EQ(bowl->TargetSkinTrans()->localScale(), engine::Vector3(60, 60, 60));
}

TEST_F(SkinGroupTest, ThePageChangeFollowsTheScrollView) {
    Garage();
    // Called directly in place of a finished scroll; index 2 is the Pin page.
    list->OnFinishSnap(2);
    EXPECT_EQ(list->CurrentGroupType(), GroupType::Pin);
    EXPECT_EQ(list->GetCurrentSkinGroupType(), SkinGroupType::ChestKey);
    EXPECT_EQ(tabDot->Dots()[2]->MyColor(), engine::Color::white);
    EXPECT_EQ(tabDot->Dots()[0]->MyColor(), TabDot::kOffColor);
}

TEST_F(SkinGroupTest, TheFirstShowOpensThePageOfTheCurrentBallSkin) {
    // Saved before the garage is built, so that the first Show() finds it. Balls of both pages
    // share the key "Skin".
    EncryptedPrefs::SaveEncryptedObject("Skin", SkinData(GroupType::Skin2, 100, 0));
    Garage();
    list->Show();
    EXPECT_EQ(list->CurrentGroupType(), GroupType::Skin2);
    EXPECT_EQ(tabDot->Dots()[1]->MyColor(), engine::Color::white);
    // Moves away from the saved skin's page first; a second Show() that opened it again would end
    // on Skin2.
    list->OnFinishSnap(0);
    list->Show();  // only the first time
    EXPECT_EQ(list->CurrentGroupType(), GroupType::Skin);
}

TEST_F(SkinGroupTest, WithOneLockedSkinTheRouletteHighlightsItNineteenToTwentyOneTimesAndUnlocksIt) {
    Garage();
    SkinGroup* page = list->GroupOf(GroupType::Skin2);
    // Leaves 103 as the only locked skin, so each flash must land on it and its highlight count
    // equals the number of flashes.
    for (int id : {100, 101, 102}) ASSERT_TRUE(page->GetCarItem(id)->Unlock());
    std::set<int> seen;
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        // Fixed seeds make the six draws repeatable.
        engine::Random::InitState(seed);
        CountingCarItem* last = Counting(page->GetCarItem(103));
        // Back to locked for the next draw.
        if (last->IsUnlocked()) {
            // The store is changed first, so that preparing the button again finds the skin
            // locked.
            EncryptedPrefs::SaveEncryptedBool(last->MyKey(), false);
            last->Prepare(last->MySkinInfo(), GroupType::Skin2, nullptr);
        }
        last->highlights = 0;
        CarItem* won = nullptr;
        // The callback writes to a local variable, so the routine has to end before this loop pass
        // does; the frames below see to that.
        page->StartRoutine(page->RandomUnlock([&won](CarItem* item) { won = item; }));
        // With 20 flashes the waits add up to 8 x 4 + 4 x 5 + 4 x 6 + 4 x 9 = 112 frames, so 400
        // leaves ample room.
        Frames(400);
        EXPECT_EQ(won, last);
        EXPECT_TRUE(last->IsUnlocked());
        EXPECT_GE(last->highlights, 19);
        EXPECT_LE(last->highlights, 21);
        seen.insert(last->highlights);
    }
    // The number of flashes is drawn, not fixed.
    EXPECT_GT(seen.size(), 1u);
}

TEST_F(SkinGroupTest, APaidUnlockAlwaysLandsOnALockedSkinUntilNoneIsLeft) {
    Garage();
    SkinGroup* page = list->GroupOf(GroupType::Skin);
    // Puts an owned skin in the middle of the page, which the draw then has to step over.
    ASSERT_TRUE(page->GetCarItem(3)->Unlock());
    engine::Random::InitState(11);
    std::set<int> won;
    while (page->CanRandomUnlock()) {
        // Taken before the draw, because the won skin is no longer locked once the roulette has
        // ended.
        std::vector<int> lockedBefore;
        for (const auto& item : page->CarItems())
            if (!item->IsUnlocked()) lockedBefore.push_back(item->SkinId());
        // Matches no skin, so if the callback never comes, the assertion below ends the test
        // instead of letting the loop run on.
        int wonId = -1;
        page->StartRoutine(page->RandomUnlock([&wonId](CarItem* item) { wonId = item->SkinId(); }));
        Frames(400);
        ASSERT_NE(std::find(lockedBefore.begin(), lockedBefore.end(), wonId), lockedBefore.end()) << wonId;
        // Owned before the draw plus the one just won: in the first round four of six are locked,
        // so 6 - 4 + 1 = 3.
        EXPECT_EQ(Unlocked(page), 6 - static_cast<int>(lockedBefore.size()) + 1);
        // Saved under the group's key at once.
        EXPECT_TRUE(EncryptedPrefs::LoadEncryptedBool("0_" + page->GetCarItem(wonId)->MySkinInfo()->name, false));
        won.insert(wonId);
    }
    // Four rounds, one for each skin that was locked at the start, without the default 0 and the 3
    // unlocked by hand.
    EXPECT_EQ(won, (std::set<int>{1, 2, 4, 5}));
    // Nothing left to draw: the roulette ends at once and calls nobody.
    bool called = false;
    page->StartRoutine(page->RandomUnlock([&called](CarItem*) { called = true; }));
    Frames(400);
    EXPECT_FALSE(called);
}

TEST_F(SkinGroupTest, TheGaragesRandomUnlockGuardsTapsSelectsTheWinAndRaisesThePrice) {
    Garage();
    list->Show();
    EXPECT_EQ(button->CurrentPrice(), 200);
    list->StartRandomUnlock();
    // The guard is up as soon as the call returns, before any frame has run.
    EXPECT_TRUE(guard->gameObject()->activeSelf());
    FinishUnlock();
    EXPECT_FALSE(guard->gameObject()->activeSelf());
    EXPECT_EQ(list->GetTotalUnlockedBallAmount(), 2);
    CarItem* selected = control->CurrentSelectItem();
    ASSERT_NE(selected, nullptr);
    EXPECT_TRUE(selected->IsUnlocked());
    // Id 0 is the default ball, so the selection has moved to the won skin.
    EXPECT_NE(selected->SkinId(), 0);
    // The roulette alone is no payment: the garage's tap counts the paid unlocks.
    EXPECT_EQ(EncryptedPrefs::LoadEncryptedInt(UnlockRandomButton::key, -1), -1);
    EXPECT_EQ(button->CurrentPrice(), 200);
    EXPECT_EQ(price->MyText()->text(), "200");
}

// The return value tells whether the selection changed. Ball and pin share one current item, so
// choosing the pin replaces the ball.
TEST_F(SkinGroupTest, SelectingTheSelectedSkinAgainChangesNothing) {
    Garage();
    CarItem* ball = list->GroupOf(GroupType::Skin)->GetCarItem(0);
    CarItem* pin = list->GroupOf(GroupType::Pin)->GetCarItem(0);
    EXPECT_TRUE(control->UpdateCurrentSkin(ball));
    EXPECT_FALSE(control->UpdateCurrentSkin(ball));
    EXPECT_EQ(control->CurrentSelectItem(), ball);
    EXPECT_TRUE(control->UpdateCurrentSkin(pin));
    EXPECT_EQ(control->CurrentSelectItem(), pin);
    // The first selection loads the colour record.
    ASSERT_TRUE(pin->MySkinSaveData().has_value());
    // Default skins own both of their colours from the start.
    EXPECT_EQ(pin->MySkinSaveData()->unlockList, (std::vector<bool>{true, true}));
}

TEST_F(SkinGroupTest, OnlyOwnedSkinsAnswerATap) {
    Garage();
    CarItem* owned = list->GroupOf(GroupType::Skin)->GetCarItem(0);
    CarItem* locked = list->GroupOf(GroupType::Skin)->GetCarItem(1);
    locked->OnClick();
    EXPECT_EQ(control->CurrentSelectItem(), nullptr);
    owned->OnClick();
    EXPECT_EQ(control->CurrentSelectItem(), owned);
}

// The key names the kind and not the group: Skin and Skin2 save under "Skin", Pin and Pin2 under
// "Pin", so a new choice replaces the old one across both pages.
struct DecideCase {
    const char* name;
    GroupType group;
    int skinId;
    const char* key;
};

class SkinGroupDecideTest : public SkinGroupTest, public ::testing::WithParamInterface<DecideCase> {};

TEST_P(SkinGroupDecideTest, DecidingSavesTheSkinWithColourZeroForItsKind) {
    const DecideCase& c = GetParam();
    Garage();
    std::vector<GroupType> changed;
    // Collects the groups reported. The handler refers to a local variable and outlives the test
    // body, which is why the fixture's teardown removes it.
    SkinGroupControl::SetSkinChangedHandler([&changed](GroupType g) { changed.push_back(g); });
    CarItem* item = list->GroupOf(c.group)->GetCarItem(c.skinId);
    // Needed first, since the skins in these cases start locked.
    ASSERT_TRUE(item->Unlock());
    control->UpdateCurrentSkin(item);
    control->OnDecide();
    // Compared as exact text, so the field names, their order and the missing spaces are all part
    // of the saved format.
    const std::string expected = std::string(R"({"groupType":)") + std::to_string(static_cast<int>(c.group)) +
                                 R"(,"skinId":)" + std::to_string(c.skinId) + R"(,"colorId":0})";
    EXPECT_EQ(EncryptedPrefs::LoadEncryptedString(c.key, ""), expected);
    EXPECT_EQ(changed, (std::vector<GroupType>{c.group}));
    // The same decision again changes nothing and tells nobody.
    control->OnDecide();
    EXPECT_EQ(changed.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SkinGroupDecideTest,
                         ::testing::Values(DecideCase{"Pin2", GroupType::Pin2, 101, "Pin"},
                                           DecideCase{"Pin", GroupType::Pin, 2, "Pin"},
                                           DecideCase{"Skin2", GroupType::Skin2, 102, "Skin"},
                                           DecideCase{"Skin", GroupType::Skin, 4, "Skin"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkinGroupTest, UnlockedSkinsAndColoursArePerGroupAndSurviveAReload) {
    Garage();
    // Ids 100 exist in Skin2, Pin2; names in their own group only.
    ASSERT_TRUE(list->GroupOf(GroupType::Pin2)->GetCarItem(100)->Unlock());
    CarItem* star = list->GroupOf(GroupType::Skin2)->GetCarItem(100);
    ASSERT_TRUE(star->Unlock());
    // Returns the index of the colour gained. Colour 0 came with the skin, so the second of two is
    // 1, and -1 means none was left to unlock.
    EXPECT_EQ(star->UnlockNewColor(), 1);
    EXPECT_EQ(star->UnlockNewColor(), -1);  // both colours now
    // The tables are built again before the garage, whose managers read them. Buttons fetched
    // before this point are not used afterwards; each is looked up again by group and id.
    Relaunch();
    BuildTables();
    Garage();
    EXPECT_TRUE(list->GroupOf(GroupType::Pin2)->GetCarItem(100)->IsUnlocked());
    EXPECT_FALSE(list->GroupOf(GroupType::Pin2)->GetCarItem(101)->IsUnlocked());
    CarItem* again = list->GroupOf(GroupType::Skin2)->GetCarItem(100);
    EXPECT_TRUE(again->IsUnlocked());
    // The colour record is loaded on the first selection, so it has to be selected before the
    // record is read.
    again->OnSelect();
    EXPECT_EQ(again->MySkinSaveData()->unlockList, (std::vector<bool>{true, true}));
    // Its neighbour was never unlocked, and neither the reload nor the unlocks on Pin2 may change
    // that.
    EXPECT_FALSE(list->GroupOf(GroupType::Skin2)->GetCarItem(101)->IsUnlocked());
}

}  // namespace
