/*
 * Drives the coin keeper against a real preference store and compares three amounts: the balance
 * in the store, the amount shown, and the level's coins not yet committed. Cases with a starting
 * balance save it before their first call to Money(), so the keeper starts from it. Earning,
 * spending and committing then move coins between the three amounts, and a listener records what
 * is published. StoredBalance reads the store's own entry, so a change that reached memory alone
 * would fail. The last case follows the published amounts into the coin texts on screen.
 */
#include "framework/economy/MoneyManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "MoneyTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/ui/CurrentCoinText.h"

namespace {

using Tavrin::MoneyManager;

class MoneyManagerTest : public moneytest::MoneyTest {
protected:
    // Every amount the keeper publishes from now on.
    std::vector<int64_t>& Listen() {
        // Subscribing replays nothing: with 40 saved, the first value recorded is the 43 of the
        // next earn on view. The callback writes into the fixture, so the list keeps growing for
        // the whole case.
        Money()->onUpdateAmountAction.Add([this](int64_t v) { published.push_back(v); });
        return published;
    }
    std::vector<int64_t> published;
};

TEST_F(MoneyManagerTest, StartsFromTheSavedBalanceAndJoinsTheManagers) {
    SaveBalance(120);
    MoneyManager* money = Money();
    EXPECT_EQ(money->CurrentAmount(), 120);
    EXPECT_EQ(money->SavedAmount(), 120);
    // A balance carried over from the store does not count as coins earned in this level.
    EXPECT_EQ(money->TotalEarnMoney(), 0);
    // An ASSERT, because the next line dereferences the parent.
    ASSERT_NE(money->transform()->parent(), nullptr);
    EXPECT_EQ(money->transform()->parent()->gameObject()->name(), "Managers");
}

struct SpendCase {
    // Becomes the suffix of the gtest name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    int64_t balance;
    int32_t amount;
    bool succeeds;
    int64_t balanceAfter;
    // Kept apart from succeeds because spending 0 succeeds without publishing anything.
    bool publishes;
};

class MoneySpendTest : public MoneyManagerTest, public ::testing::WithParamInterface<SpendCase> {};

TEST_P(MoneySpendTest, SpendsOnlyWhatTheSavedBalanceCovers) {
    const SpendCase& c = GetParam();
    // With no balance nothing is written, so StoredBalance gets its 0 from a missing record
    // instead of a saved zero.
    if (c.balance > 0) SaveBalance(c.balance);
    Listen();
    EXPECT_EQ(Money()->SpendMoney(c.amount), c.succeeds);
    EXPECT_EQ(StoredBalance(), c.balanceAfter);
    EXPECT_EQ(Money()->CurrentAmount(), c.balanceAfter);
    EXPECT_EQ(published.size(), c.publishes ? 1u : 0u);
}

// The limit is inclusive: 200 from 200 leaves 0, while 200 from 199 is refused and leaves 199. A
// negative amount has to be refused outright, since 200 - (-5) would raise the balance to 205.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoneySpendTest,
    ::testing::Values(SpendCase{"ZeroOnEmpty", 0, 0, true, 0, false},
                      SpendCase{"ZeroChangesNothing", 50, 0, true, 50, false},
                      SpendCase{"Exactly", 200, 200, true, 0, true},
                      SpendCase{"Part", 200, 1, true, 199, true},
                      SpendCase{"OneShort", 199, 200, false, 199, false},
                      SpendCase{"Negative", 200, -5, false, 200, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A spend is judged by the saved 100, not the shown 150, so 120 is refused although the screen
// seems to cover it. The refusal also drops the 50 uncommitted coins from the shown amount, back
// to 100.
TEST_F(MoneyManagerTest, AFailedSpendShowsTheSavedBalanceAgain) {
    SaveBalance(100);
    Money()->EarnOnView(50);
    EXPECT_EQ(Money()->CurrentAmount(), 150);
    EXPECT_FALSE(Money()->SpendMoney(120));
    EXPECT_EQ(Money()->CurrentAmount(), 100);
    EXPECT_EQ(StoredBalance(), 100);
}

// The level total takes both kinds of earning, 10 + 5 + 3 = 18, while the shown amount moves by
// the 3 on view, from 40 to 43. The commit adds the whole 18 to the stored 40, so the screen jumps
// from 43 to 58 in one publication.
TEST_F(MoneyManagerTest, LevelCoinsStayUncommittedUntilSaved) {
    SaveBalance(40);
    Listen();
    MoneyManager* money = Money();
    money->EarnOnSilent(10);
    money->EarnOnSilent(5);
    money->EarnOnView(3);
    EXPECT_EQ(money->TotalEarnMoney(), 18);
    EXPECT_EQ(money->CurrentAmount(), 43);  // only the earn on view shows
    EXPECT_EQ(StoredBalance(), 40);
    EXPECT_EQ(published, (std::vector<int64_t>{43}));

    money->SaveEarnMoney();
    EXPECT_EQ(StoredBalance(), 58);
    EXPECT_EQ(money->CurrentAmount(), 58);
    EXPECT_EQ(money->TotalEarnMoney(), 0);
    EXPECT_EQ(published, (std::vector<int64_t>{43, 58}));

    // Nothing to commit: nothing saved, nothing published.
    money->SaveEarnMoney();
    EXPECT_EQ(published.size(), 2u);
}

struct DecreaseCase {
    int32_t earned;
    int32_t taken;
    int32_t left;
};

class MoneyDecreaseTest : public MoneyManagerTest, public ::testing::WithParamInterface<DecreaseCase> {};

TEST_P(MoneyDecreaseTest, TakingBackNeverGoesBelowZero) {
    const DecreaseCase& c = GetParam();
    Money()->EarnOnSilent(c.earned);
    Money()->DecreaseTotalEarnMoney(c.taken);
    EXPECT_EQ(Money()->TotalEarnMoney(), c.left);
}

// The row 30 - 31 gives 0 and not -1, and taking 5 from an empty total leaves 0 as well.
INSTANTIATE_TEST_SUITE_P(Cases, MoneyDecreaseTest,
                         ::testing::Values(DecreaseCase{30, 10, 20}, DecreaseCase{30, 30, 0},
                                           DecreaseCase{30, 31, 0}, DecreaseCase{0, 5, 0}));

TEST_F(MoneyManagerTest, EarningStopsAtTheShownCeiling) {
    SaveBalance(999999);
    MoneyManager* money = Money();
    EXPECT_FALSE(money->IsMaxMoney());
    // One earn from 999,999 may carry past the ceiling ...
    money->EarnOnView(10);
    EXPECT_EQ(money->CurrentAmount(), 1000009);
    EXPECT_TRUE(money->IsMaxMoney());
    // ... and every earn after it is refused.
    money->EarnOnView(10);
    // The silent earn is refused by the same ceiling although it would not change the shown
    // amount, so the level total stays at the first 10.
    money->EarnOnSilent(10);
    EXPECT_EQ(money->CurrentAmount(), 1000009);
    EXPECT_EQ(money->TotalEarnMoney(), 10);
    money->SaveEarnMoney();
    EXPECT_EQ(StoredBalance(), 1000009);
    // The direct earn bypasses the level total but not the ceiling, so the stored balance stays at
    // 1,000,009.
    money->Earn(5);
    EXPECT_EQ(StoredBalance(), 1000009);
}

TEST_F(MoneyManagerTest, EarnGoesStraightToTheSavedBalance) {
    Listen();
    Money()->Earn(200);
    EXPECT_EQ(StoredBalance(), 200);
    EXPECT_EQ(Money()->CurrentAmount(), 200);
    EXPECT_EQ(published, (std::vector<int64_t>{200}));
    // The comparison is inclusive: 200 coins are enough for a price of 200 and not for 201.
    EXPECT_TRUE(Money()->IsEnoughMoney(200));
    EXPECT_FALSE(Money()->IsEnoughMoney(201));
}

// Coins saved ahead of the screen (a chest that is still opening): the
// balance holds them at once, the shown amount follows when they are shown
// and never runs past the saved balance.
TEST_F(MoneyManagerTest, CoinsSavedBehindTheViewAreShownLaterAndNoFurther) {
    Listen();
    Money()->EarnBehindView(40);
    EXPECT_EQ(StoredBalance(), 40);
    EXPECT_EQ(Money()->CurrentAmount(), 0);
    EXPECT_TRUE(published.empty());
    Money()->EarnBehindView(25);
    Money()->ShowSaved(40);
    EXPECT_EQ(Money()->CurrentAmount(), 40);
    // 40 shown + 100 asked for would be 140, but 40 + 25 = 65 coins are saved, so the shown amount
    // stops at 65. The two earns behind the view publish nothing; each ShowSaved call here
    // publishes once.
    Money()->ShowSaved(100);
    EXPECT_EQ(Money()->CurrentAmount(), 65);
    EXPECT_EQ(published, (std::vector<int64_t>{40, 65}));
}

TEST_F(MoneyManagerTest, EnoughOnViewCountsCoinsNotYetCommitted) {
    SaveBalance(150);
    Money()->EarnOnView(60);
    // The saved 150 falls short of 200, while the shown 150 + 60 = 210 covers it. A purchase still
    // needs the first check, because spending draws on the saved balance.
    EXPECT_FALSE(Money()->IsEnoughMoney(200));
    EXPECT_TRUE(Money()->IsEnoughMoneyOnView(200));
}

TEST_F(MoneyManagerTest, CommittedCoinsSurviveAKillAndUncommittedOnesDoNot) {
    Money()->EarnOnSilent(30);
    Money()->SaveEarnMoney();
    Money()->EarnOnSilent(7);  // the next level, killed before its clear
    // Scene objects do not survive this, so the case asks Money() again afterwards instead of
    // keeping a pointer. The 30 committed coins come back and the 7 silent ones are lost. The
    // spend of 25 needs no separate commit: the next launch finds 5.
    Relaunch();
    EXPECT_EQ(StoredBalance(), 30);
    EXPECT_EQ(Money()->CurrentAmount(), 30);
    EXPECT_EQ(Money()->TotalEarnMoney(), 0);
    EXPECT_TRUE(Money()->SpendMoney(25));
    Relaunch();
    EXPECT_EQ(Money()->CurrentAmount(), 5);
}

TEST_F(MoneyManagerTest, CoinTextsFollowEveryPublication) {
    SaveBalance(12);
    auto* subscribed = TextPart<CurrentCoinText>("Coins", canvas());
    auto* quiet = engine::GameObject::Create("Quiet");
    // Kept inactive while it is put together, so the subscription flag is already off when the
    // coin text wakes.
    quiet->SetActive(false);
    auto* rt = quiet->AddComponent<engine::RectTransform>();
    rt->SetParent(canvas(), false);
    quiet->AddComponent<engine::Text>();
    auto* late = quiet->AddComponent<CurrentCoinText>();
    late->subscribeToMoneyManager = false;
    quiet->SetActive(true);
    EXPECT_EQ(subscribed->MyText()->text(), "12");
    EXPECT_EQ(late->MyText()->text(), "12");  // shown on activation

    Money()->Earn(8);
    EXPECT_EQ(subscribed->MyText()->text(), "20");
    EXPECT_EQ(late->MyText()->text(), "12");

    // Called twice on purpose: a second subscription would show up as an extra listener in the
    // count at the end.
    late->EnableToSubScrive();
    late->EnableToSubScrive();
    Money()->Earn(1);
    EXPECT_EQ(late->MyText()->text(), "21");

    // A destroyed text is no longer called.
    engine::Object::Destroy(subscribed->gameObject());
    Frames(1);
    Money()->Earn(1);
    EXPECT_EQ(late->MyText()->text(), "22");
    // Of the two texts one is destroyed and the other subscribed twice, so a single listener
    // proves both that the dead text was removed and that the repeated call added nothing.
    EXPECT_EQ(Money()->onUpdateAmountAction.size(), 1u);
}

}  // namespace
