/*
 * Loads the shipped UI templates instead of building a screen by hand, and checks that their parts
 * are connected and work. The first test plays the shipped level-clear panel from opening through
 * payout to the next level; the second loads further templates and starts the gauge. Level and
 * coins are set before a template is instantiated, so its parts start with them.
 */
#include <gtest/gtest.h>

#include <string>

#include "LevelClearTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/ui/Text.h"
#include "framework/economy/LevelClearPhrase.h"
#include "framework/ui/CurrentCoinText.h"
#include "framework/ui/LevelGauge.h"

namespace {

using levelcleartest::LevelClearTest;

class LevelClearTemplateTest : public LevelClearTest {
protected:
    template <class T>
    static T* Under(Tavrin::LevelClearPanel* p) {
        return p->gameObject()->GetComponentInChildren<T>(true);
    }
};

TEST_F(LevelClearTemplateTest, TheShippedScreenCountsAndPaysTheLevelsCoins) {
    // Capturing starts before the panel is made, so errors logged while it loads and starts are
    // caught.
    engine::LogCapture log;
    SaveBalance(75);
    level = 2;
    // These coins are earned but not yet stored; the payout brings the stored 75 to 100.
    Money()->EarnOnSilent(25);
    Tavrin::LevelClearPanel* shipped = ShippedPanel();
    ASSERT_NE(shipped, nullptr);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
    EXPECT_EQ(switcher->GetPanel(PanelType::LevelClear), shipped);
    // Stops the test here if a reference is missing, since the lines below dereference these
    // parts.
    ASSERT_TRUE(shipped->payOff && shipped->nextButton && shipped->claimButton && shipped->keyList);
    switcher->ShowEvent(PanelType::LevelClear);
    Seconds(3.0f);
    EXPECT_EQ(StoredBalance(), 100);
    EXPECT_EQ(shipped->payOff->priceText->MyText()->text(), "+25");
    EXPECT_EQ(Under<Tavrin::LevelClearPhrase>(shipped)->MyText()->text(), "Level 3\nPassed!");
    EXPECT_EQ(Under<CurrentCoinText>(shipped)->MyText()->text(), "100");
    EXPECT_TRUE(shipped->nextButton->gameObject()->activeSelf());
    // No garage in this scene: no shortcut.
    EXPECT_FALSE(shipped->transSkinButton->gameObject()->activeSelf());
    // Coins of the burst flew and landed.
    Seconds(1.0f);
    // Goes through the button itself and not the panel's handler, so the template's link from
    // button to panel is tested as well.
    shipped->nextButton->OnClick();
    EXPECT_EQ(game->nextLevels, 1);
    EXPECT_EQ(savedLevels, (std::vector<int32_t>{3}));
}

// The streamed path names the template that failed, as one check serves the whole list. The gauge
// is also instantiated, and index 4 must show as 5 and 6.
TEST_F(LevelClearTemplateTest, TheShippedGaugeAndRateDialogLoad) {
    for (const char* path : {"ui/LevelGauge", "ui/RateDialog", "ui/CoinImage", "ui/KeyIcon"})
        EXPECT_NE(engine::Resources::LoadTemplate(path), nullptr) << path;
    for (const char* path : {"TavrinTemplates/UI/CurrentScoreText", "TavrinTemplates/UI/UISpawner",
                             "TavrinTemplates/UI/AddScoreText", "TavrinTemplates/UI/BestScore"})
        EXPECT_NE(engine::Resources::Load<engine::GameObject>(path), nullptr) << path;
    level = 4;
    engine::GameObject* gauge = engine::Object::Instantiate(engine::Resources::LoadTemplate("ui/LevelGauge"),
                                                            canvas());
    gauge->SetActive(true);
    auto* levels = gauge->GetComponent<Tavrin::LevelGauge>();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->currentLevelBlock->blockText->MyText()->text(), "5");
    EXPECT_EQ(levels->nextLevelBlock->blockText->MyText()->text(), "6");
}

}  // namespace
