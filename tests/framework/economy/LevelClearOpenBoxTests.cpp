// The level-clear screen's open-box offer: shown for a lucky box left in the
// level, paid by a video, and the screen shown again after the box room
// pays, credits and raises the level only once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelClearTestSupport.h"
#include "engine/core/Transform.h"

namespace {

using levelcleartest::Ad;
using levelcleartest::LevelClearTest;

class LevelClearOpenBoxTest : public LevelClearTest {
protected:
    void Build(int32_t earned) {
        Tavrin::LevelClearFlow::Calls calls;
        calls.hasUnopenedLuckyBox = [this] { return boxLeft; };
        calls.enterPaidBoxRoom = [this] { ++paidBoxRooms; };
        Tavrin::LevelClearFlow::Install(std::move(calls));
        LevelClearTest::Build(earned);
        panel->openBoxButton = openBox = ImagePart<Tavrin::ButtonParts>("OpenBox", panel->transform());
    }
    bool boxLeft = true;
    int paidBoxRooms = 0;
    Tavrin::ButtonParts* openBox = nullptr;
};

TEST_F(LevelClearOpenBoxTest, TheOfferComesOnlyForABoxLeftInTheLevel) {
    for (bool left : {true, false}) {
        SCOPED_TRACE(left);
        boxLeft = left;
        Build(10);
        Open();
        EXPECT_TRUE(On(next));
        EXPECT_EQ(On(openBox), left);
        engine::Object::DestroyImmediate(scene);
    }
}

TEST_F(LevelClearOpenBoxTest, APaidOfferOpensTheRoomAndTheScreenAfterItPaysNothingTwice) {
    SaveBalance(100);
    hasChestKey = true;
    Build(30);
    Open();
    ASSERT_TRUE(On(openBox));
    EXPECT_EQ(StoredBalance(), 130);
    EXPECT_EQ(Tavrin::ChestRoom::ChestKeyManager::Instance()->GetCurrentKeyCount(), 1);
    panel->OnTapOpenBoxButton();
    EXPECT_EQ(videos, std::vector<std::string>{"OpenBoxKey"});
    EXPECT_EQ(paidBoxRooms, 1);
    EXPECT_EQ(savedLevels.size(), 1u);
    EXPECT_FALSE(On(openBox));

    // Back from the box room: the way on again, nothing paid or credited twice.
    switcher->HideEvent(PanelType::LevelClear);
    switcher->ShowEvent(PanelType::LevelClear);
    Seconds(1.0f);
    EXPECT_TRUE(On(next));
    EXPECT_FALSE(On(openBox));
    EXPECT_EQ(StoredBalance(), 130);
    EXPECT_EQ(Tavrin::ChestRoom::ChestKeyManager::Instance()->GetCurrentKeyCount(), 1);
    panel->OnTapNextButton();
    EXPECT_EQ(savedLevels.size(), 1u);
    EXPECT_EQ(game->nextLevels, 1);
}

TEST_F(LevelClearOpenBoxTest, AFailedOfferLeavesTheScreenAsItWas) {
    Build(10);
    Open();
    nextVideo = Ad::Fail;
    // The payout already raised the level; a failed offer saves nothing more.
    const size_t savedBefore = savedLevels.size();
    panel->OnTapOpenBoxButton();
    EXPECT_EQ(paidBoxRooms, 0);
    EXPECT_EQ(savedLevels.size(), savedBefore);
    EXPECT_TRUE(On(openBox));
    EXPECT_TRUE(On(next));
}

}  // namespace
