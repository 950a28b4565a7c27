#include <gtest/gtest.h>

#include "LevelClearTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/CurrentCoinText.h"

namespace {

using levelcleartest::LevelClearTest;

class LevelClearCoinBoxTest : public LevelClearTest {
protected:
    // Any box, icon or number of the screen's coin counter that would be drawn.
    static bool CounterDrawn(Tavrin::LevelClearPanel* p) {
        engine::Transform* box = p->transform()->Find("CoinCounter");
        if (!box) return false;
        for (engine::Image* image : box->gameObject()->GetComponentsInChildren<engine::Image>(false))
            if (image->enabled() && image->gameObject()->activeInHierarchy()) return true;
        return false;
    }
};

// The counter's box once stayed on screen through play as an empty grey
// rectangle while its icon and number hid with the screen.
TEST_F(LevelClearCoinBoxTest, TheCoinCounterShowsAndHidesWithItsScreen) {
    SaveBalance(40);
    Tavrin::LevelClearPanel* shipped = ShippedPanel();
    ASSERT_NE(shipped, nullptr);
    ASSERT_NE(shipped->transform()->Find("CoinCounter"), nullptr);
    EXPECT_FALSE(CounterDrawn(shipped));

    switcher->ShowEvent(PanelType::LevelClear);
    Frames(2);
    EXPECT_TRUE(CounterDrawn(shipped));
    auto* amount = shipped->gameObject()->GetComponentInChildren<CurrentCoinText>(false);
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->MyText()->text(), "40");

    switcher->HideEvent(PanelType::LevelClear);
    Frames(2);
    EXPECT_FALSE(CounterDrawn(shipped));
}

}  // namespace
