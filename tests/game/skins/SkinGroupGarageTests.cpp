/*
 * Plays the garage as a player with a saved coin balance would: a tap on the panel pays, saves the
 * won skin and starts the roulette, and the tests look at the encrypted store and the buttons
 * before, during and after it. MakeGarage() builds the panel and skin button on top of the page
 * list from the shared fixture, and tests that need coins save the balance before calling it.
 * FinishUnlock() then runs the frames that let the buttons catch up with the store. The later
 * tests unlock skins directly and check the owned counts, the rates and the level-clear shortcut
 * derived from them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkinGroupTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/ui/Text.h"
#include "game/skins/GaragePanel.h"
#include "game/skins/SkinButton.h"
#include "game/skins/TransSkinButton.h"
#include "services/app/EncryptedPrefs.h"

namespace {

using Lumetta::IOUtility::EncryptedPrefs;
using skintest::SkinGroupTest;

// Adds the panel and the skin button to the shared page list. Both pointers stay null until
// MakeGarage() has run.
class SkinGroupGarageTest : public SkinGroupTest {
protected:
    // Garage() comes first because it creates the control and the unlock button that the panel is
    // filled with. The skin button comes last, since it needs the finished panel.
    void MakeGarage() {
        Garage();
        garage = Place<GaragePanel>("Garage", [this](GaragePanel& g) {
            g.skinGroupControl = control;
            g.unlockRandomButton = button;
        });
        garage->Prepare();
        garage->Show();
        skinButton = ImagePart<Tavrin::Skin::SkinButton>("SkinButton", canvas());
        skinButton->garagePanel = garage;
        skinButton->rateText = TextPart<Tavrin::TextParts>("Rate", skinButton->transform());
    }
    // Unlocks the first n locked skins of the coin pages.
    void OwnBalls(int n) {
        // Goes through Skin before Skin2 and counts only the unlocks that succeed. With n = 6 on a
        // fresh garage, the five locked skins of Skin go first and Star of Skin2 is the sixth;
        // with n = 0 nothing is unlocked.
        for (GroupType g : {GroupType::Skin, GroupType::Skin2})
            for (const auto& item : list->GroupOf(g)->CarItems())
                if (n > 0 && item->Unlock()) --n;
    }
    // Returns the shortcut still inactive, so when a test finds it active afterwards, Activate()
    // must have turned it on.
    TransSkinButton* MakeShortcut() {
        engine::GameObject* go = Rect("Shortcut", canvas(), {330, 128});
        go->SetActive(false);
        go->AddComponent<engine::Image>();
        auto* s = go->AddComponent<TransSkinButton>();
        s->unlockRundomButton = button;
        s->skinButton = skinButton;
        return s;
    }

    GaragePanel* garage = nullptr;
    Tavrin::Skin::SkinButton* skinButton = nullptr;
};

TEST_F(SkinGroupGarageTest, ARandomUnlockTheBalanceDoesNotCoverDoesNothing) {
    // One coin short of the first price of 200.
    SaveBalance(199);
    MakeGarage();
    garage->OnTapRandomUnlock();
    FinishUnlock();
    EXPECT_EQ(StoredBalance(), 199);
    EXPECT_EQ(list->GetTotalUnlockedBallAmount(), 1);
    EXPECT_EQ(EncryptedPrefs::LoadEncryptedInt(UnlockRandomButton::key, 0), 0);
    EXPECT_TRUE(buttonGuard->MyImage()->enabled());
}

TEST_F(SkinGroupGarageTest, APaidRandomUnlockSpendsThePriceAtOnceAndRaisesTheNext) {
    // Covers exactly two purchases: 750 - 200 = 550, then 550 - 500 = 50, while the third price is
    // 700.
    SaveBalance(750);
    MakeGarage();
    garage->OnTapRandomUnlock();
    // Spent and saved before the roulette ends.
    EXPECT_EQ(StoredBalance(), 550);
    // The coins are gone already, but the count follows what the buttons show, and they change
    // only when the roulette ends.
    EXPECT_EQ(list->GetTotalUnlockedBallAmount(), 1);
    FinishUnlock();
    EXPECT_EQ(list->GetTotalUnlockedBallAmount(), 2);
    EXPECT_EQ(button->CurrentPrice(), 500);
    garage->OnTapRandomUnlock();
    FinishUnlock();
    EXPECT_EQ(StoredBalance(), 50);
    EXPECT_EQ(button->CurrentPrice(), 700);
    // 50 coins cover nothing now.
    garage->OnTapRandomUnlock();
    FinishUnlock();
    EXPECT_EQ(list->GetTotalUnlockedBallAmount(), 3);
}

// The skins of the coin pages saved as owned, by their store keys.
std::vector<std::string> OwnedBallKeys(SkinGroupList* list) {
    // The button's own state is the fallback for a key with no saved value, so the default ball
    // counts as owned too. A skin that is paid for but still shown as locked counts through its
    // saved value. Keys come out in page order, which lets two results be compared directly.
    std::vector<std::string> owned;
    for (GroupType g : {GroupType::Skin, GroupType::Skin2})
        for (const auto& item : list->GroupOf(g)->CarItems())
            if (EncryptedPrefs::LoadEncryptedBool(item->MyKey(), item->IsUnlocked())) owned.push_back(item->MyKey());
    return owned;
}

TEST_F(SkinGroupGarageTest, ATapSavesThePriceTheWonSkinAndTheCountTogetherAndTheRouletteShowsThatSkin) {
    SaveBalance(750);
    MakeGarage();
    const std::vector<std::string> before = OwnedBallKeys(list);
    garage->OnTapRandomUnlock();
    // Before the roulette's first frame the store holds the whole purchase,
    // while every button still looks as it did.
    EXPECT_EQ(StoredBalance(), 550);
    EXPECT_EQ(EncryptedPrefs::LoadEncryptedInt(UnlockRandomButton::key, 0), 1);
    const std::vector<std::string> after = OwnedBallKeys(list);
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(list->GetTotalUnlockedBallAmount(), 1);
    // Between payment and the end of the roulette, the won skin is the one saved as unlocked whose
    // button still says locked.
    CarItem* drawn = nullptr;
    for (GroupType g : {GroupType::Skin, GroupType::Skin2})
        for (const auto& item : list->GroupOf(g)->CarItems())
            if (item->IsUnlockSaved() && !item->IsUnlocked()) drawn = item.get();
    ASSERT_NE(drawn, nullptr);
    // A second tap while it turns pays nothing.
    garage->OnTapRandomUnlock();
    EXPECT_EQ(StoredBalance(), 550);
    FinishUnlock();
    EXPECT_TRUE(drawn->IsUnlocked());
    EXPECT_EQ(control->CurrentSelectItem(), drawn);
    EXPECT_EQ(list->GetTotalUnlockedBallAmount(), 2);
    // The roulette reveals the skin already saved and must not add a second one.
    EXPECT_EQ(OwnedBallKeys(list), after);
}

TEST_F(SkinGroupGarageTest, AKillWhileTheRouletteTurnsKeepsTheSkinTheCoinsPaidFor) {
    SaveBalance(750);
    MakeGarage();
    // Keys are copied as strings, so the store can still be asked after the relaunch without a
    // garage.
    std::vector<std::string> keys;
    for (GroupType g : {GroupType::Skin, GroupType::Skin2})
        for (const auto& item : list->GroupOf(g)->CarItems()) keys.push_back(item->MyKey());
    // Falls back to false, unlike OwnedBallKeys(), so the default ball is not counted and the list
    // starts empty.
    const auto bought = [&keys] {
        std::vector<std::string> saved;
        for (const std::string& key : keys)
            if (EncryptedPrefs::LoadEncryptedBool(key, false)) saved.push_back(key);
        return saved;
    };
    ASSERT_TRUE(bought().empty());
    garage->OnTapRandomUnlock();
    Frames(10);
    // Guards the meaning of the test: had the roulette ended within ten frames, the relaunch would
    // no longer interrupt anything.
    ASSERT_TRUE(list->IsUnlocking()) << "the roulette is still turning";
    const std::vector<std::string> won = bought();
    ASSERT_EQ(won.size(), 1u);
    Relaunch();
    EXPECT_EQ(StoredBalance(), 550);
    EXPECT_EQ(EncryptedPrefs::LoadEncryptedInt(UnlockRandomButton::key, 0), 1);
    EXPECT_EQ(bought(), won);
}

TEST_F(SkinGroupGarageTest, APageWithNothingLockedTakesNoCoins) {
    SaveBalance(5000);
    MakeGarage();
    list->OnFinishSnap(1);  // Skin2
    for (const auto& item : list->GroupOf(GroupType::Skin2)->CarItems()) item->Unlock();
    // The coins cover the price and the Skin page still has locked skins, so only the full current
    // page can be what stops the purchase.
    garage->OnTapRandomUnlock();
    FinishUnlock();
    EXPECT_EQ(StoredBalance(), 5000);
}

struct RateCase {
    int owned;  // of the ten coin-page skins
    float ballRate;
};

class SkinGroupBallRateTest : public SkinGroupGarageTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(SkinGroupBallRateTest, TheBallShareCountsFromTwoOwnedSkins) {
    MakeGarage();
    OwnBalls(GetParam().owned - 1);  // the default ball is owned already
    skinButton->Refresh();
    EXPECT_FLOAT_EQ(skinButton->BallUnlockRate(), GetParam().ballRate);
}

// One owned skin gives 0 rather than 0.1; from two on the rate is owned / 10. Seven takes six
// unlocks and so reaches into the Skin2 page.
INSTANTIATE_TEST_SUITE_P(Owned, SkinGroupBallRateTest,
                         ::testing::Values(RateCase{1, 0.0f}, RateCase{2, 0.2f}, RateCase{7, 0.7f}, RateCase{10, 1.0f}));

TEST_F(SkinGroupGarageTest, TheSkinButtonCountsOwnedSkinsOfEveryPage) {
    MakeGarage();
    OwnBalls(2);
    list->GroupOf(GroupType::Pin2)->GetCarItem(101)->Unlock();
    skinButton->Refresh();
    // Five are the two default skins, two balls and one Pin2 skin; 17 is 6 + 4 + 4 + 3 over the
    // four pages.
    EXPECT_EQ(skinButton->rateText->MyText()->text(), "5 / 17");
    EXPECT_FLOAT_EQ(skinButton->UnclokRate(), 0.0f);
    EXPECT_FALSE(skinButton->IsAllUnlockedToPin2());
    for (const auto& item : list->GroupOf(GroupType::Pin2)->CarItems()) item->Unlock();
    skinButton->Refresh();
    // Holds although Moon, Fire and Ice are still locked: the ball pages need not be complete.
    EXPECT_TRUE(skinButton->IsAllUnlockedToPin2());
}

// The balance is saved before the garage is built; shownExtra is added to the displayed amount
// only.
struct ShortcutCase {
    const char* name;
    int ownedBalls;
    int64_t balance;
    int64_t shownExtra;
    bool offered;
};

class SkinGroupShortcutTest : public SkinGroupGarageTest, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(SkinGroupShortcutTest, TheLevelClearShortcutNeedsALockedBallAndTheShownPrice) {
    const ShortcutCase& c = GetParam();
    if (c.balance > 0) SaveBalance(c.balance);
    MakeGarage();
    OwnBalls(c.ownedBalls - 1);
    skinButton->Refresh();
    Money()->EarnOnView(static_cast<int32_t>(c.shownExtra));
    TransSkinButton* shortcut = MakeShortcut();
    shortcut->Activate();
    EXPECT_EQ(shortcut->gameObject()->activeSelf(), c.offered);
}

// The first price is 200, so 200 passes and 199 fails, while 150 saved plus 50 shown passes again.
// With all ten balls owned even 5000 coins offer nothing.
INSTANTIATE_TEST_SUITE_P(
    Rules, SkinGroupShortcutTest,
    ::testing::Values(ShortcutCase{"Affordable", 1, 200, 0, true}, ShortcutCase{"Short", 1, 199, 0, false},
                      // The level's coins are shown before they are committed.
                      ShortcutCase{"ShownCovers", 1, 150, 50, true},
                      ShortcutCase{"AllBallsOwned", 10, 5000, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
