/*
 * Checks the price, the affordability rules and the pulse of the random unlock button. The price
 * ladder is tested as a pure function of the paid count. The other tests build the button through
 * the shared fixture, after writing the saved count or balance that it is to work from.
 */
#include <gtest/gtest.h>

#include "SkinGroupTestSupport.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/app/EncryptedPrefs.h"

namespace {

using Lumetta::IOUtility::EncryptedPrefs;
using skintest::SkinGroupTest;

struct LadderCase {
    int paid;
    int price;
};

class UnlockPriceLadderTest : public ::testing::TestWithParam<LadderCase> {};

// A count of -1 is priced like 0, and from 4 paid unlocks upwards the price stays at 1300, so 40
// costs no more than 4.
TEST_P(UnlockPriceLadderTest, ThePriceClimbsWithEveryPaidUnlockAndStopsAt1300) {
    EXPECT_EQ(UnlockRandomButton::PriceFor(GetParam().paid), GetParam().price);
}

INSTANTIATE_TEST_SUITE_P(Ladder, UnlockPriceLadderTest,
                         ::testing::Values(LadderCase{-1, 200}, LadderCase{0, 200}, LadderCase{1, 500},
                                           LadderCase{2, 700}, LadderCase{3, 1000}, LadderCase{4, 1300},
                                           LadderCase{5, 1300}, LadderCase{40, 1300}));

class UnlockRandomButtonTest : public SkinGroupTest {};

TEST_F(UnlockRandomButtonTest, ThePriceFollowsTheSavedCountAcrossLaunches) {
    EncryptedPrefs::SaveEncryptedInt(UnlockRandomButton::key, 2);
    UnlockRandomButton* b = MakeButton();
    EXPECT_EQ(b->CurrentPrice(), 700);
    EXPECT_EQ(price->MyText()->text(), "700");
    // Four payments on top of the saved 2 make a count of 6. That is past the last step of the
    // ladder, so the price is 1300 both now and after the relaunch.
    for (int i = 0; i < 4; ++i) b->OnPaid();
    EXPECT_EQ(b->CurrentPrice(), 1300);
    Relaunch();
    UnlockRandomButton* next = MakeButton();
    EXPECT_EQ(next->UseCount(), 6);
    EXPECT_EQ(next->CurrentPrice(), 1300);
}

struct AffordCase {
    const char* name;
    int64_t balance;
    bool usable;
};

class UnlockAffordTest : public UnlockRandomButtonTest, public ::testing::WithParamInterface<AffordCase> {};

TEST_P(UnlockAffordTest, TapsAndTheCoverFollowTheSavedBalance) {
    const AffordCase& c = GetParam();
    // With nothing paid yet the price is 200, so 199 falls one coin short and 200 is just enough.
    if (c.balance > 0) SaveBalance(c.balance);
    UnlockRandomButton* b = MakeButton();
    EXPECT_EQ(b->CanUse(), c.usable);
    EXPECT_EQ(b->MyImage()->raycastTarget(), c.usable);
    // The cover is on exactly when the button cannot be used, the reverse of the raycast setting
    // above.
    EXPECT_EQ(buttonGuard->MyImage()->enabled(), !c.usable);
}

INSTANTIATE_TEST_SUITE_P(Balances, UnlockAffordTest,
                         ::testing::Values(AffordCase{"Short", 199, false}, AffordCase{"Exact", 200, true},
                                           AffordCase{"Plenty", 5000, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnlockRandomButtonTest, CoinsShownButNotCommittedCountOnlyOnView) {
    SaveBalance(150);
    UnlockRandomButton* b = MakeButton();
    // 150 saved plus 60 shown makes 210, enough for the first price of 200, while the saved 150
    // alone is not.
    Money()->EarnOnView(60);
    EXPECT_FALSE(b->CanUse());
    EXPECT_TRUE(b->CanUseOnView());
}

TEST_F(UnlockRandomButtonTest, AnAffordableButtonKeepsDrawingAttention) {
    SaveBalance(300);
    UnlockRandomButton* b = MakeButton();
    // The pulse rises and falls, so the scale is sampled after every frame; one reading could miss
    // the peak. The 1e-4 below leaves room for float rounding.
    float peak = 1.0f;
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        peak = std::max(peak, b->transform()->localScale().x);
    }
    EXPECT_GT(peak, 1.1f);
    EXPECT_LE(peak, UnlockRandomButton::kAppeal.peakScale + 1e-4f);
    // No frame runs between the stop and the check, so Stop itself has to put the scale back.
    b->Stop();
    EXPECT_EQ(b->transform()->localScale(), engine::Vector3::one);
}

}  // namespace
