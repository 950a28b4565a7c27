/*
 * Checks the smaller parts used around the level-clear screen, each built alone on the canvas
 * without the panel: the level texts, the progress gauge and the chest key row. The texts and the
 * gauge take the fixture's level, which is zero-based, and show it counted from one. The key row
 * starts from the stored key count, so a test saves that count before it makes and prepares the
 * row. Expected values sit in case tables beside each suite.
 */
#include <gtest/gtest.h>

#include <string>

#include "LevelClearTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/FrameworkUITestSupport.h"
#include "framework/economy/LevelClearPhrase.h"
#include "framework/rooms/ChestKeyManager.h"
#include "framework/rooms/KeyList.h"
#include "framework/ui/GaugeBlock.h"
#include "framework/ui/LevelGauge.h"
#include "framework/ui/LevelText.h"
#include "services/app/EncryptedPrefs.h"

namespace {

using Lumetta::IOUtility::EncryptedPrefs;

struct PhraseCase {
    int level;
    const char* phrase;
    const char* levelText;
};

class LevelClearWordsTest : public fwtest::FrameworkUITest, public ::testing::WithParamInterface<PhraseCase> {};

TEST_P(LevelClearWordsTest, TextsCountLevelsAsThePlayerDoes) {
    const PhraseCase& c = GetParam();
    // Set before the parts are made: no frame runs before the texts are read, so they must be
    // filled in while the parts are created.
    level = c.level;
    auto* phrase = TextPart<Tavrin::LevelClearPhrase>("Phrase", canvas());
    auto* text = TextPart<LevelText>("Level", canvas());
    EXPECT_EQ(phrase->MyText()->text(), c.phrase);
    EXPECT_EQ(text->MyText()->text(), c.levelText);
}

// The shown number is the index plus one, also at the top: 998 reads as 999. Without a name
// function gtest numbers these cases.
INSTANTIATE_TEST_SUITE_P(Levels, LevelClearWordsTest,
                         ::testing::Values(PhraseCase{0, "Level 1\nPassed!", "LEVEL 1"},
                                           PhraseCase{997, "Level 998\nPassed!", "LEVEL 998"},
                                           PhraseCase{998, "Level 999\nPassed!", "LEVEL 999"}));

class LevelClearGaugeTest : public fwtest::FrameworkUITest {
protected:
    // A block is a rectangle with its number as a child text; blockText has to be set before the
    // gauge writes level numbers into it.
    Tavrin::GaugeBlock* Block(const char* name, engine::Transform* parent) {
        engine::GameObject* go = Rect(name, parent, {100, 40});
        auto* block = go->AddComponent<Tavrin::GaugeBlock>();
        block->blockText = TextPart<Tavrin::TextParts>("Number", go->transform());
        return block;
    }
    Tavrin::LevelGauge* MakeGauge() {
        engine::GameObject* go = Rect("Gauge", canvas(), {600, 60});
        // The object stays inactive while its three blocks are attached, so the gauge does not
        // start with unset members. Activating it comes last.
        go->SetActive(false);
        go->AddComponent<engine::Image>();
        auto* gauge = go->AddComponent<Tavrin::LevelGauge>();
        gauge->gaugeBlock = Block("Bar", go->transform());
        gauge->currentLevelBlock = Block("Current", go->transform());
        gauge->nextLevelBlock = Block("Next", go->transform());
        go->SetActive(true);
        return gauge;
    }
    static std::string Number(Tavrin::GaugeBlock* b) { return b->blockText->MyText()->text(); }
};

// Index 9 shows as 10 on the left and 11 on the right. The bar's width is its x scale, so an empty
// bar has scale 0.
TEST_F(LevelClearGaugeTest, OpensEmptyBetweenThisLevelAndTheNext) {
    level = 9;
    Tavrin::LevelGauge* gauge = MakeGauge();
    EXPECT_EQ(Number(gauge->currentLevelBlock.get()), "10");
    EXPECT_EQ(Number(gauge->nextLevelBlock.get()), "11");
    EXPECT_FLOAT_EQ(gauge->gaugeBlock->LocalScale().x, 0.0f);
}

// ideal is the share asked for, shown the x scale the bar must end at.
struct BarCase {
    float ideal;
    float shown;
};

class LevelClearGaugeBarTest : public LevelClearGaugeTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(LevelClearGaugeBarTest, TheBarGrowsToTheClampedShare) {
    Tavrin::LevelGauge* gauge = MakeGauge();
    gauge->UpdateProgressBar(GetParam().ideal, 0.3f);
    // At 60 frames a second this is half a second, longer than the 0.3 given to the growth, so the
    // final scale is read and not one on the way.
    Frames(30);
    EXPECT_FLOAT_EQ(gauge->gaugeBlock->LocalScale().x, GetParam().shown);
    EXPECT_FLOAT_EQ(gauge->gaugeBlock->LocalScale().y, 1.0f);
}

// Shares are held between 0 and 1: -0.5 ends at 0 and 1.5 at 1, while 0.25 and 0.75 pass
// unchanged.
INSTANTIATE_TEST_SUITE_P(Shares, LevelClearGaugeBarTest,
                         ::testing::Values(BarCase{-0.5f, 0.0f}, BarCase{0.25f, 0.25f}, BarCase{0.75f, 0.75f},
                                           BarCase{1.5f, 1.0f}));

// saved is in the store beforehand and increase is credited; shown is the row's own count
// afterwards and stored the one in the store.
struct KeyListCase {
    const char* name;
    int saved;
    int increase;
    int shown;
    int stored;
};

class LevelClearKeyListTest : public moneytest::MoneyTest, public ::testing::WithParamInterface<KeyListCase> {
protected:
    // Makes a key row whose icons come from a pool. The icon object is only the pattern the pool
    // copies, so it is switched off. The caller must still call Prepare, after which the row has
    // its three icons.
    Tavrin::ChestRoom::KeyList* MakeKeys() {
        engine::GameObject* icon = Rect("KeyIcon", canvas(), {80, 80});
        icon->AddComponent<engine::Image>();
        icon->AddComponent<Tavrin::ChestRoom::KeyIcon>();
        icon->SetActive(false);
        engine::GameObject* go = Rect("Keys", canvas(), {300, 100});
        go->AddComponent<engine::Image>();
        auto* keys = go->AddComponent<Tavrin::ChestRoom::KeyList>();
        auto* pool = Rect("Pool", go->transform(), {300, 100})->AddComponent<Tavrin::Spawner>();
        pool->Init(Tavrin::ObjectType::Null, icon);
        keys->keySpawner = pool;
        return keys;
    }
};

TEST_P(LevelClearKeyListTest, CreditsStopAtThreeAndAreSavedAtOnce) {
    const KeyListCase& c = GetParam();
    EncryptedPrefs::SaveEncryptedInt("ChestKeyCount", c.saved);
    Tavrin::ChestRoom::KeyList* keys = MakeKeys();
    keys->Prepare();
    ASSERT_EQ(keys->Icons().size(), 3u);
    // The sum is capped at three, so 2 + 1 and 3 + 1 both give 3. The store is read with no frame
    // in between, so the credit must be written inside this call.
    keys->Increase(c.increase);
    EXPECT_EQ(keys->KeyCount(), c.shown);
    EXPECT_EQ(EncryptedPrefs::LoadEncryptedInt("ChestKeyCount", -1), c.stored);
    EXPECT_EQ(keys->HasKeyAll(), c.shown == 3);
}

INSTANTIATE_TEST_SUITE_P(Credits, LevelClearKeyListTest,
                         ::testing::Values(KeyListCase{"One", 0, 1, 1, 1}, KeyListCase{"ToThree", 2, 1, 3, 3},
                                           KeyListCase{"Full", 3, 1, 3, 3}, KeyListCase{"Refill", 0, 3, 3, 3},
                                           KeyListCase{"Nothing", 1, 0, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs once without a case, so it must not call GetParam. The first Use takes the count from 1 to
// 0 and the second leaves it at 0. The store still holds 1, because only credits are written
// there.
TEST_F(LevelClearKeyListTest, UsingAKeyDimsItWithoutSavingAndNeverGoesBelowZero) {
    EncryptedPrefs::SaveEncryptedInt("ChestKeyCount", 1);
    Tavrin::ChestRoom::KeyList* keys = MakeKeys();
    keys->Prepare();
    keys->Use();
    keys->Use();
    EXPECT_EQ(keys->KeyCount(), 0);
    EXPECT_FALSE(keys->HasKey());
    EXPECT_EQ(EncryptedPrefs::LoadEncryptedInt("ChestKeyCount", -1), 1);
    EXPECT_FLOAT_EQ(keys->Icons()[0]->MyColor().a, Tavrin::ChestRoom::KeyIcon::kDimAlpha);
}

}  // namespace
