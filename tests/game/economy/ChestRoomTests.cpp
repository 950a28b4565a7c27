// The chest room: one key per tap, the prize at most once per visit, the
// draw's bands, leaving, the key video, and a kill inside the room.

#include <gtest/gtest.h>

#include <set>

#include "RoomTestSupport.h"

namespace roomtest {
namespace {

class ChestRoomTest : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        Build();
    }
};

TEST_F(ChestRoomTest, EachTapSpendsOneKeyAndTheSecondPrizeDrawGivesCoins) {
    EnterChestRoom();
    ASSERT_EQ(group->ItemList().size(), 9u);
    ASSERT_NE(window->CurrentPrizeInfo(), nullptr);
    const std::string prize = window->CurrentPrizeInfo()->name;
    // Both draws land in the prize band; only the first is the prize.
    Draws({0.99f, 0.99f});
    TapChest(0);
    EXPECT_EQ(keyList->KeyCount(), 2);
    EXPECT_EQ(window->UseKeyCount(), 1);
    EXPECT_EQ(window->PrizeWon(), prize);
    EXPECT_TRUE(PinOwned(GroupType::Pin, prize));
    EXPECT_EQ(PinSkinDataManager::Instance()->CurrentSkinData()->skinId, window->CurrentPrizeInfo()->id);

    TapChest(0);  // already open
    EXPECT_EQ(keyList->KeyCount(), 2);
    TapChest(1);
    Seconds(1.0f);
    EXPECT_EQ(keyList->KeyCount(), 1);
    EXPECT_GE(window->CoinsWon(), 80);
    EXPECT_LE(window->CoinsWon(), 90);
    EXPECT_EQ(Money()->CurrentAmount(), window->CoinsWon());
}

TEST_F(ChestRoomTest, TapsWithoutKeysDoNothingAndTheLastKeyOffersTheVideo) {
    EnterChestRoom();
    Draws({0.1f, 0.1f, 0.1f, 0.1f});
    for (size_t i = 0; i < 3; ++i) TapChest(i);
    EXPECT_FALSE(keyList->HasKey());
    EXPECT_FLOAT_EQ(openPhase->alpha(), 0.0f);
    EXPECT_TRUE(On(chestMovie));
    EXPECT_TRUE(On(chestNoThanks));
    EXPECT_FALSE(On(chestOk));
    TapChest(3);
    EXPECT_EQ(window->UseKeyCount(), 3);
    EXPECT_FALSE(Chest(3)->IsOpened());
}

// The draw for chest k (0 = first of the visit) with the uniform number v.
struct DrawCase {
    int k;
    float v;
    std::set<int> allowed;  // -1: the prize
};

TEST_F(ChestRoomTest, TheDrawFollowsItsBands) {
    const std::set<int> A{10, 15, 20}, B{60, 65, 70}, C{30, 40, 60}, D{80, 85, 90}, E{30, 40};
    const std::vector<DrawCase> cases = {
        {0, 0.0f, A},   {0, 0.49f, A},  {0, 0.5f, E},   {2, 0.79f, E},  {1, 0.8f, B},   {2, 0.95f, D},
        {0, 0.98f, {-1}}, {3, 0.34f, A}, {4, 0.35f, E}, {5, 0.63f, B},  {3, 0.8f, D},   {5, 0.95f, {-1}},
        {6, 0.24f, A},  {7, 0.25f, C},  {6, 0.47f, D},  {7, 0.8f, {-1}}, {8, 0.5f, {-1}}, {12, 0.9f, {-1}},
    };
    for (const DrawCase& c : cases) {
        Tavrin::ChestRoom::ChestRoomWindow fresh;
        fresh.SetRandomSource([v = c.v] { return v; });
        const int got = fresh.GetContents(c.k).coinAmount;
        EXPECT_TRUE(c.allowed.count(got)) << "k=" << c.k << " v=" << c.v << " gave " << got;
    }
    // With the prize out, its band draws from D, and the ninth chest draws coins.
    Tavrin::ChestRoom::ChestRoomWindow window;
    window.SetRandomSource([] { return 0.99f; });
    EXPECT_EQ(window.GetContents(0).coinAmount, -1);
    EXPECT_TRUE(D.count(window.GetContents(0).coinAmount));
    EXPECT_TRUE(D.count(window.GetContents(8).coinAmount));
    // The first three chests never hold more than 90 coins outside the prize.
    for (float v = 0.0f; v < 0.98f; v += 0.01f) {
        Tavrin::ChestRoom::ChestRoomWindow w;
        w.SetRandomSource([v] { return v; });
        for (int k = 0; k < 3; ++k) EXPECT_LE(w.GetContents(k).coinAmount, 90);
    }
}

TEST_F(ChestRoomTest, NineChestsAlwaysGiveThePrizeExactlyOnce) {
    for (float v : {0.0f, 0.6f, 0.97f}) {
        Tavrin::ChestRoom::ChestRoomWindow w;
        w.SetRandomSource([v] { return v; });
        int prizes = 0;
        for (int k = 0; k < 9; ++k) prizes += w.GetContents(k).coinAmount == -1;
        EXPECT_EQ(prizes, 1) << v;
    }
}

TEST_F(ChestRoomTest, LeavingCommitsTheCoinsZeroesTheKeysAndStartsTheNextLevel) {
    EnterChestRoom();
    Draws({0.1f, 0.6f});
    TapChest(0);
    TapChest(4);
    Seconds(1.0f);
    const int won = window->CoinsWon();
    ASSERT_GT(won, 0);
    EXPECT_EQ(SavedKeys(), 1);
    window->OnTapNoThanksButton();
    window->OnTapNoThanksButton();
    EXPECT_EQ(SavedKeys(), 0);
    EXPECT_EQ(StoredBalance(), won);
    EXPECT_EQ(game->nextLevels, 1);
}

TEST_F(ChestRoomTest, TwoPaidRefillsOpenAllNineAndOkLeaves) {
    EnterChestRoom();
    Draws(std::vector<float>(9, 0.1f));
    for (size_t i = 0; i < 9; ++i) {
        if (!keyList->HasKey()) {
            ASSERT_TRUE(On(chestMovie)) << i;
            window->OnTapReviveChestKeyButton();
            EXPECT_EQ(SavedKeys(), 3);
            EXPECT_FALSE(On(chestMovie));
            EXPECT_FALSE(On(chestNoThanks));
            EXPECT_FLOAT_EQ(openPhase->alpha(), 1.0f);
        }
        TapChest(i);
    }
    Seconds(1.0f);
    EXPECT_EQ(videos, (std::vector<std::string>{"GetChestKey", "GetChestKey"}));
    EXPECT_TRUE(group->IsOpenedAll());
    EXPECT_EQ(window->PrizeWon().empty(), false);  // the ninth chest at the latest
    ASSERT_TRUE(On(chestOk));
    EXPECT_FALSE(On(chestMovie));
    window->OnTapOkButton();
    EXPECT_EQ(SavedKeys(), 0);
    EXPECT_EQ(StoredBalance(), window->CoinsWon());
    EXPECT_EQ(game->nextLevels, 1);
}

TEST_F(ChestRoomTest, AFailedKeyVideoChangesNothingAndNoThanksStillLeaves) {
    EnterChestRoom();
    Draws({0.1f, 0.1f, 0.1f});
    for (size_t i = 0; i < 3; ++i) TapChest(i);
    nextVideo = Ad::Fail;
    window->OnTapReviveChestKeyButton();
    EXPECT_EQ(keyList->KeyCount(), 0);
    EXPECT_EQ(SavedKeys(), 0);
    EXPECT_TRUE(On(chestMovie));
    EXPECT_TRUE(On(chestNoThanks));
    window->OnTapNoThanksButton();
    EXPECT_EQ(game->nextLevels, 1);
}

TEST_F(ChestRoomTest, AKillAfterCoinsAreShownLosesNoneOfThem) {
    SaveBalance(100);
    Money()->Prepare();
    EnterChestRoom();
    Draws({0.1f, 0.6f});
    TapChest(0);
    TapChest(1);
    Seconds(1.0f);
    const int shown = window->CoinsWon();
    ASSERT_EQ(Money()->CurrentAmount(), 100 + shown);
    Relaunch();
    EXPECT_EQ(StoredBalance(), 100 + shown);
    // The spent keys stay spent: the room cannot be farmed by a kill.
    EXPECT_EQ(SavedKeys(), 1);
}

// The coins are saved with the key at the tap (the chest shows them when it
// has opened): a kill right after the tap loses neither.
TEST_F(ChestRoomTest, AKillRightAfterATapKeepsTheCoinsTheSpentKeyPaidFor) {
    SaveBalance(100);
    Money()->Prepare();
    EnterChestRoom();
    Draws({0.1f, 0.1f});
    TapChest(0);
    const int won = window->CoinsWon();
    ASSERT_GT(won, 0);
    Seconds(1.0f);
    EXPECT_EQ(Money()->CurrentAmount(), 100 + won);
    TapChest(1);
    const int second = window->CoinsWon() - won;
    Relaunch();
    EXPECT_EQ(StoredBalance(), 100 + won + second);
    EXPECT_EQ(SavedKeys(), 1);
}

TEST_F(ChestRoomTest, TheShuffleGuardsTapsAndEndsWithIdleChests) {
    Keys()->SaveCurrentKeyCount(3);
    switcher->SwitchEvent(PanelType::ChestRoom);
    Seconds(1.0f);
    EXPECT_TRUE(group->IsShuffling());
    EXPECT_TRUE(guard->MyImage()->enabled());
    Seconds(6.0f);
    EXPECT_FALSE(group->IsShuffling());
    EXPECT_FALSE(guard->MyImage()->enabled());
}

}  // namespace
}  // namespace roomtest
