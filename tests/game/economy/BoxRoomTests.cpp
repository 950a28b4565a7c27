// The box room: opened by a paid video onto a box-group pin that becomes
// the current one, declined without loss, and the level-clear screen after
// it; and the rooms when no pin skin is left to give.

#include <gtest/gtest.h>

#include "RoomTestSupport.h"

namespace roomtest {
namespace {

// Drives the box room through its own tap handlers and steps frames between them. Each test
// switches the panel, lets the opening show play out, taps, and then reads three things: the
// room's prize, the current pin skin, and the level-clear screen's view of whether an interstitial
// is still due. The parameterized half owns a pin group first, entirely or except for one skin,
// and runs either room against what remains. The steps depend on order, since the buttons are
// offered only after the entry show and OK only after the box has opened.
class BoxRoomTest : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        Build();
    }
    // The room shown and its opening show played out: open offered.
    void EnterBoxRoom() {
        switcher->SwitchEvent(PanelType::BoxRoom);
        // 3.2 seconds is 194 frames: 3.2 * 60 = 192, plus the 2 spare frames Seconds adds.
        Seconds(3.2f);
    }
};

TEST_F(BoxRoomTest, APaidVideoOpensTheBoxOntoACurrentBoxGroupPin) {
    EnterBoxRoom();
    ASSERT_TRUE(On(boxOpen));
    ASSERT_TRUE(On(boxNoThanks));
    // A copy, not the pointer: the current skin changes below, and the old values are needed for
    // the comparison.
    const SkinData before = *PinSkinDataManager::Instance()->CurrentSkinData();
    // The video stub answers inside this call, so the checks up to the next Seconds see the state
    // before a single frame has passed.
    boxRoom->OnTapOpenButton();
    EXPECT_EQ(videos, std::vector<std::string>{"OpenBoxKey"});
    // Won at once, before the show: a kill during it keeps the skin.
    ASSERT_FALSE(boxRoom->PrizeName().empty());
    EXPECT_TRUE(PinOwned(GroupType::Pin2, boxRoom->PrizeName()));
    const SkinData& now = *PinSkinDataManager::Instance()->CurrentSkinData();
    EXPECT_EQ(now.groupType, GroupType::Pin2);
    EXPECT_NE(now, before);
    EXPECT_FALSE(On(boxOpen));
    EXPECT_FALSE(On(boxNoThanks));
    // The interstitial stays due while the box is opening and is dropped once it is open, as the
    // same check after the wait shows.
    EXPECT_TRUE(levelClear->ShowInterstitial());
    Seconds(6.0f);
    EXPECT_TRUE(boxRoom->IsOpened());
    EXPECT_TRUE(On(boxOk));
    EXPECT_FALSE(levelClear->ShowInterstitial());

    boxRoom->OnTapOKButton();
    // The second tap must not clear the level again; the count below stays at 1.
    boxRoom->OnTapOKButton();
    EXPECT_EQ(game->levelClears, 1);
    EXPECT_TRUE(switcher->GetPanel(PanelType::Game)->IsActive());
    EXPECT_FALSE(boxPanel->IsActive());
}

TEST_F(BoxRoomTest, TheLevelClearAfterAnOpenedBoxShowsNoInterstitial) {
    EnterBoxRoom();
    boxRoom->OnTapOpenButton();
    Seconds(6.0f);
    boxRoom->OnTapOKButton();
    levelClear->OnTapNextButton();
    // The stub moves on to the next level even when an interstitial is shown, so the level count
    // alone would not reveal one.
    EXPECT_TRUE(interstitials.empty());
    EXPECT_EQ(game->nextLevels, 1);
}

TEST_F(BoxRoomTest, AFailedVideoLeavesTheBoxClosedAndDeclineLosesNothing) {
    EnterBoxRoom();
    const SkinData before = *PinSkinDataManager::Instance()->CurrentSkinData();
    nextVideo = Ad::Fail;
    boxRoom->OnTapOpenButton();
    // Long enough for a wrongly started opening show to become visible in the checks below.
    Seconds(5.0f);
    EXPECT_TRUE(On(boxOpen));
    EXPECT_TRUE(On(boxNoThanks));
    EXPECT_FALSE(boxRoom->IsOpened());
    EXPECT_TRUE(boxRoom->PrizeName().empty());
    boxRoom->OnTapNoThanksButton();
    EXPECT_EQ(game->levelClears, 1);
    EXPECT_EQ(*PinSkinDataManager::Instance()->CurrentSkinData(), before);
    EXPECT_TRUE(levelClear->ShowInterstitial());
    levelClear->OnTapNextButton();
    EXPECT_EQ(interstitials, std::vector<std::string>{"LevelClear"});
}

TEST_F(BoxRoomTest, ABoxPaidOnTheLevelClearScreenOpensWithoutASecondVideo) {
    // The request has to be made before the panel switch, because the room acts on it as it is
    // entered.
    boxRoom->OpenOnEntry();
    switcher->SwitchEvent(PanelType::BoxRoom);
    Seconds(9.0f);
    EXPECT_TRUE(videos.empty());
    EXPECT_TRUE(boxRoom->IsOpened());
    EXPECT_FALSE(boxRoom->PrizeName().empty());
    EXPECT_TRUE(On(boxOk));
}

// What each room gives when the pins it draws from are owned, all or all
// but one.
struct NoSkinCase {
    const char* name;
    bool chestRoom;
    int leftLocked;  // skins of the room's group left to win
};

// RoomTest already derives from the gtest base class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class NoSkinLeftTest : public RoomTest, public ::testing::WithParamInterface<NoSkinCase> {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        Build();
    }
};

TEST_P(NoSkinLeftTest, TheRoomGivesWhatIsLeft) {
    const NoSkinCase c = GetParam();
    const GroupType type = c.chestRoom ? GroupType::Pin : GroupType::Pin2;
    SkinTable* table = c.chestRoom ? pin_ : pin2_;
    Own(type, table);
    std::string left;
    // Only 1 is told apart: the last skin of the table is locked again after all were unlocked.
    // Any other count runs as if nothing were left.
    if (c.leftLocked == 1) {
        left = table->skinList.back().name;
        Lumetta::IOUtility::EncryptedPrefs::SaveEncryptedBool(PinSkinDataManager::UnlockKey(type, left), false);
    }
    // Taken after the unlocking above, so the comparison covers only what the room itself does.
    const SkinData before = *PinSkinDataManager::Instance()->CurrentSkinData();
    if (c.chestRoom) {
        Keys()->SaveCurrentKeyCount(3);
        switcher->SwitchEvent(PanelType::ChestRoom);
        // No skin, no shuffle show: the chests take taps at once.
        EXPECT_EQ(group->IsShuffling(), !left.empty());
        Seconds(7.0f);
        // 0.99 falls in the prize band for the first chest, so the tap asks for the pin whether or
        // not one is left.
        Draws({0.99f});
        TapChest(0);
        Seconds(1.0f);
        if (left.empty()) {
            // With no pin to give, the prize becomes 400 coins, reported under the Skin group with
            // the name "coins", and the current pin stays.
            EXPECT_EQ(window->PrizeType(), GroupType::Skin);
            EXPECT_EQ(window->PrizeWon(), "coins");
            EXPECT_EQ(window->CoinsWon(), 400);
            EXPECT_EQ(*PinSkinDataManager::Instance()->CurrentSkinData(), before);
        } else {
            EXPECT_EQ(window->PrizeType(), GroupType::Pin);
            EXPECT_EQ(window->PrizeWon(), left);
            EXPECT_EQ(window->CoinsWon(), 0);
        }
    } else {
        switcher->SwitchEvent(PanelType::BoxRoom);
        Seconds(3.2f);
        boxRoom->OnTapOpenButton();
        Seconds(6.0f);
        EXPECT_TRUE(boxRoom->IsOpened());
        EXPECT_TRUE(On(boxOk));
        // One check serves both cases: left is empty when every pin is owned, and then the prize
        // name must be empty too.
        EXPECT_EQ(boxRoom->PrizeName(), left);
        if (left.empty()) EXPECT_EQ(*PinSkinDataManager::Instance()->CurrentSkinData(), before);
        else EXPECT_EQ(PinSkinDataManager::Instance()->CurrentSkinData()->groupType, GroupType::Pin2);
        // The paid video spares the player the interstitial even when the box held nothing.
        EXPECT_FALSE(levelClear->ShowInterstitial());
    }
    if (!left.empty()) EXPECT_TRUE(PinOwned(type, left));
}

// The case name becomes the last part of the test's name, so it must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Rooms, NoSkinLeftTest,
                         ::testing::Values(NoSkinCase{"ChestRoomAllPinsOwned", true, 0},
                                           NoSkinCase{"ChestRoomOnePinLeft", true, 1},
                                           NoSkinCase{"BoxRoomAllBoxPinsOwned", false, 0},
                                           NoSkinCase{"BoxRoomOneBoxPinLeft", false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace roomtest
