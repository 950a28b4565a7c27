/*
 * Checks the payout widget that turns a level's coins into saved balance. MakePayOff puts the
 * coins into the keeper, builds the widget around them and then starts recording published
 * amounts, so each case begins just before the payment. The plain payment commits the coins once,
 * and the rewarded one adds a four-fold extra before the same commit. Price text, shown amount and
 * stored balance are compared, because at the ceiling they could drift apart.
 */
#include "framework/economy/PayOff.h"

#include <gtest/gtest.h>

#include <vector>

#include "MoneyTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/effects/BackGlow.h"
#include "framework/effects/GetCoinEffect.h"

namespace {

using Tavrin::MoneyManager;

class PayOffTest : public moneytest::MoneyTest {
protected:
    // A payout widget over `earned` coins of the level, on a saved balance.
    PayOff* MakePayOff(int64_t balance, int32_t earned) {
        if (balance > 0) SaveBalance(balance);
        // The coins must be in the keeper before the widget is built, as its price already reads
        // "+35" with no further call.
        Money()->EarnOnSilent(earned);
        engine::GameObject* go = Rect("PayOff", canvas(), {300, 120});
        // Inactive until its price text and glow are assigned, so the widget does not wake with
        // empty references.
        go->SetActive(false);
        go->AddComponent<engine::Image>();
        go->AddComponent<engine::CanvasGroup>();
        auto* payOff = go->AddComponent<PayOff>();
        price = TextPart<Tavrin::TextParts>("Price", go->transform());
        payOff->priceText = price;
        glow = ImagePart<Tavrin::ChestRoom::BackGlow>("Glow", go->transform());
        payOff->backGlow = glow;
        go->SetActive(true);
        // Added last, so that published holds nothing from the set-up.
        Money()->onUpdateAmountAction.Add([this](int64_t v) { published.push_back(v); });
        return payOff;
    }
    std::string Price() const { return price->MyText()->text(); }

    // Set by MakePayOff, so Price() must not be called before it. The scene objects own the parts.
    Tavrin::TextParts* price = nullptr;
    Tavrin::ChestRoom::BackGlow* glow = nullptr;
    std::vector<int64_t> published;
};

TEST_F(PayOffTest, OpensOnTheLevelsCoinsAndGrowsInBeforeItsGlow) {
    PayOff* payOff = MakePayOff(0, 35);
    EXPECT_EQ(Price(), "+35");
    payOff->Hide();
    EXPECT_FALSE(glow->IsShow());
    EXPECT_FLOAT_EQ(payOff->GetComponent<engine::CanvasGroup>()->alpha(), 0.0f);

    // The opacity jumps to 1 at once while the scale starts below half and grows. The glow waits
    // until the scale has reached 1, hence the second look after 20 frames.
    payOff->Show();
    EXPECT_FLOAT_EQ(payOff->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
    EXPECT_LT(payOff->transform()->localScale().x, 0.5f);
    EXPECT_FALSE(glow->IsShow());
    Frames(20);
    EXPECT_FLOAT_EQ(payOff->transform()->localScale().x, 1.0f);
    EXPECT_TRUE(glow->IsShow());
}

TEST_F(PayOffTest, ThePlainPaymentCommitsTheLevelsCoins) {
    PayOff* payOff = MakePayOff(100, 10);
    payOff->Pay();
    EXPECT_EQ(StoredBalance(), 110);
    EXPECT_EQ(Money()->CurrentAmount(), 110);
    EXPECT_EQ(Money()->TotalEarnMoney(), 0);
    EXPECT_EQ(Price(), "+10");
}

class PayOffRateTest : public PayOffTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(PayOffRateTest, TheRewardedPaymentIsFiveFoldWhateverTheRate) {
    PayOff* payOff = MakePayOff(100, 10);
    // The rate passed in does not change the result: 0 and 99 both pay 10 x 5 = 50.
    payOff->Pay(GetParam());
    EXPECT_EQ(Price(), "+50");
    // The shown balance rises by four times the coins first, then the commit
    // of all five shows the saved balance.
    EXPECT_EQ(published, (std::vector<int64_t>{140, 150}));
    EXPECT_EQ(StoredBalance(), 150);
    EXPECT_EQ(Money()->TotalEarnMoney(), 0);
}

INSTANTIATE_TEST_SUITE_P(Rates, PayOffRateTest, ::testing::Values(0, 1, 5, 99));

// The level holds 10 silent coins and 1 on view, 11 in all, and the shown amount stands at
// 1,000,000. The extra of 4 x 11 = 44 is refused there, so the commit gives 999,999 + 11 =
// 1,000,010. The price must then read "+11" and not "+55".
TEST_F(PayOffTest, AtTheShownCeilingTheRewardedPaymentShowsWhatItCommits) {
    PayOff* payOff = MakePayOff(999999, 10);
    Money()->EarnOnView(1);  // a chest coin takes the shown amount to 1,000,000
    payOff->Pay(5);
    // The four-fold extra is refused at the ceiling, so only the level's
    // coins are paid, and the screen says so.
    EXPECT_EQ(StoredBalance(), 1000010);
    EXPECT_EQ(Price(), "+11");
}

// With an empty level even the rewarded payment has nothing to multiply, and the balance of 70
// stays as it was.
TEST_F(PayOffTest, NoCoinsNoPayment) {
    PayOff* payOff = MakePayOff(70, 0);
    payOff->Pay(5);
    EXPECT_EQ(Price(), "+0");
    EXPECT_EQ(StoredBalance(), 70);
    EXPECT_EQ(Money()->CurrentAmount(), 70);
}

TEST_F(PayOffTest, TheCoinBurstLendsCoinsAndTakesThemBackWhenTheyLand) {
    PayOff* payOff = MakePayOff(0, 10);
    engine::GameObject* effectObject = Rect("Burst", canvas(), {10, 10});
    effectObject->SetActive(false);
    auto* spawner = effectObject->AddComponent<Tavrin::Spawner>();
    auto* effect = effectObject->AddComponent<GetCoinEffect>();
    effect->circleDistance = 50.0f;
    engine::GameObject* coin = Rect("Coin", canvas(), {20, 20});
    coin->AddComponent<engine::Image>();
    coin->AddComponent<Tavrin::ImageParts>();
    // The coin serves as the pool's template and is switched off, so it is not drawn as a stray
    // coin itself.
    coin->SetActive(false);
    spawner->Init(Tavrin::ObjectType::Null, coin);
    effectObject->SetActive(true);
    payOff->coinEffect = effect;

    payOff->Pay();
    // The coins are lent during the payment call itself, before any frame has run.
    EXPECT_EQ(spawner->GetCountOfCurrentActivateObj(), PayOff::kCoinBurst);
    Frames(10);
    // Spread within the burst's radius of its centre.
    for (engine::Transform* t : spawner->GetCurrentActiveObjList())
        EXPECT_LE(t->localPosition().xy().magnitude(), 50.0f + 1e-3f);
    Frames(40);
    EXPECT_EQ(spawner->GetCountOfCurrentActivateObj(), 0);
    // The pool lends the same coins again.
    effect->PlayEffect(3);
    // The three coins of the second burst come out of those already made; a pool that made new
    // ones would have a longer list.
    EXPECT_EQ(spawner->SpawnList().size(), static_cast<size_t>(PayOff::kCoinBurst));
}

}  // namespace
