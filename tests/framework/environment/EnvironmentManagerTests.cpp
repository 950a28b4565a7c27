/*
 * Checks how the environment manager picks colour sets by level and hands out tinted material
 * copies. The fixture builds a schema whose sets carry their index in the red channel, so a
 * material's colour tells which set it came from. The level source is replaced before the manager
 * wakes, because the sets are chosen then. The stage's colour type is asked for later, at each
 * lookup, so it can change while the manager lives. Both sources are static and are put back after
 * each case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "framework/FrameworkTestSupport.h"
#include "framework/core/GameProgress.h"
#include "framework/environment/EnvironmentManager.h"

using namespace engine;
using namespace Tavrin;
using fwtest::FrameworkTest;

namespace {

// Set i of a list is told apart by its block colour's red channel.
ColorInfo MakeSet(ColorType type, int i) {
    ColorInfo info;
    info.colorType = type;
    const float tag = static_cast<float>(i) / 10.0f;
    // Green carries the colour type the way red carries the index: the bonus type, 2, gives 0.2.
    info.blockColor = Color(tag, static_cast<float>(type) / 10.0f, 0, 1);
    info.punchSpringColor = Color(tag, 0.5f, 0.5f, 1);
    info.pillarCenterColor = Color(tag, 0.7f, 0.7f, 1);
    return info;
}

class TavrinEnvironment : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // Kept so that TearDown can restore them; a replaced source would otherwise leak into
        // later tests.
        savedLevel_ = GameProgress::CurrentLevelSource();
        savedColor_ = GameProgress::NextStageColorTypeSource();
        schema_ = std::make_unique<ColorSchema>();
        // The list lengths matter to the level table: the normal choice wraps after 5 sets and the
        // rich one after 4.
        for (int i = 0; i < 5; ++i) schema_->normalColorList.push_back(MakeSet(ColorType::Normal, i));
        for (int i = 0; i < 4; ++i) schema_->crownColorList.push_back(MakeSet(ColorType::Rich, i));
        schema_->bonusColorList.push_back(MakeSet(ColorType::Bonus, 0));
        rope_ = std::make_unique<Material>("Unlit/Color");
        rope_->SetColor(Color(0.1f, 0.2f, 0.3f, 1));
        schema_->normalColorList[0].ropeMat = rope_.get();
        base_ = std::make_unique<Material>("Standard");
        env_ = std::make_unique<Environment>();
        env_->colorSchema = schema_.get();
        // One base material serves all three parts, so writing to it instead of to a copy would
        // show up everywhere.
        env_->SetBlockMat(base_.get());
        env_->SetPunchSpringMat(base_.get());
        env_->SetPillarCenterMat(base_.get());
    }
    void TearDown() override {
        GameProgress::SetCurrentLevelSource(savedLevel_);
        GameProgress::SetNextStageColorTypeSource(savedColor_);
        FrameworkTest::TearDown();
    }
    EnvironmentManager* MakeManager(int level) {
        // Captured by value, because the source is still called after this function has returned.
        GameProgress::SetCurrentLevelSource([level] { return level; });
        GameObject* go = GameObject::Create("EnvironmentManager");
        go->SetActive(false);
        auto* manager = go->AddComponent<EnvironmentManager>();
        manager->SetMyEnvironment(env_.get());
        go->SetActive(true);
        return manager;
    }
    // Undoes the division in MakeSet, so set 3 with red 0.3 reads as about 3. A missing material
    // gives -1, which matches no set.
    static float Tag(const Material* m) { return m ? m->color().r * 10.0f : -1.0f; }

    std::function<int()> savedLevel_;
    std::function<ColorType()> savedColor_;
    std::unique_ptr<ColorSchema> schema_;
    // The schema and the environment refer to these by plain pointer, so the fixture owns them
    // until after TearDown.
    std::unique_ptr<Material> rope_, base_;
    std::unique_ptr<Environment> env_;
};

struct LevelCase {
    int level;
    int normalSet;
    int richSet;
};

class TavrinEnvironmentByLevel : public TavrinEnvironment, public ::testing::WithParamInterface<LevelCase> {};

}  // namespace

// The normal set is (level / 3) % 5 and the rich set level % 4. Level 14 gives 14 / 3 = 4 and 14 %
// 4 = 2; at level 15 the normal choice wraps, 5 % 5 = 0, and the rich one is 3.
TEST_P(TavrinEnvironmentByLevel, NormalSetEveryThreeLevelsRichSetEveryLevel) {
    const LevelCase c = GetParam();
    EnvironmentManager* manager = MakeManager(c.level);
    EXPECT_NEAR(Tag(manager->NormalBlockMat()), static_cast<float>(c.normalSet), 1e-4f);
    EXPECT_NEAR(Tag(manager->CrownBlockMat()), static_cast<float>(c.richSet), 1e-4f);
    EXPECT_NEAR(Tag(manager->BonusBlockMat()), 0.0f, 1e-4f);
    EXPECT_NEAR(manager->BonusBlockMat()->color().g, 0.2f, 1e-6f) << "the bonus set tints the bonus copy";
}

INSTANTIATE_TEST_SUITE_P(Levels, TavrinEnvironmentByLevel,
                         ::testing::Values(LevelCase{0, 0, 0}, LevelCase{2, 0, 2}, LevelCase{3, 1, 3},
                                           LevelCase{5, 1, 1}, LevelCase{6, 2, 2}, LevelCase{14, 4, 2},
                                           LevelCase{15, 0, 3}, LevelCase{17, 0, 1}));

TEST_F(TavrinEnvironment, BonusStagesTakePunchSpringAndPillarCentreFromTheNormalSet) {
    EnvironmentManager* manager = MakeManager(4);
    ColorType current = ColorType::Bonus;
    // The source reads a local by reference, so assigning current switches the stage under a
    // living manager. TearDown replaces the source, which must not be called once the local is
    // gone.
    GameProgress::SetNextStageColorTypeSource([&current] { return current; });
    EXPECT_EQ(manager->BlockMat(), manager->BonusBlockMat());
    EXPECT_EQ(manager->PunchSpringMat(), manager->NormalPunchSpringMat());
    EXPECT_EQ(manager->PillarCenterMat(), manager->NormalPillarCenterMat());
    current = ColorType::Rich;
    EXPECT_EQ(manager->BlockMat(), manager->CrownBlockMat());
    // Rich stages have a punch spring of their own but still share the normal pillar centre; bonus
    // stages borrow both.
    EXPECT_EQ(manager->PunchSpringMat(), manager->CrownPunchSpringMat());
    EXPECT_EQ(manager->PillarCenterMat(), manager->NormalPillarCenterMat());
    EXPECT_EQ(manager->BlockMat(static_cast<ColorType>(3)), nullptr) << "no material outside 0..2";
}

TEST_F(TavrinEnvironment, CopiesAreNewMaterialsAndTheRopeComesFromTheFirstNormalSet) {
    EnvironmentManager* manager = MakeManager(0);
    EXPECT_NE(manager->NormalBlockMat(), base_.get());
    EXPECT_EQ(manager->NormalBlockMat()->shaderName(), "Standard");
    EXPECT_EQ(base_->color(), Color::white) << "the base material is never written";
    ASSERT_NE(manager->RopeMat(), nullptr);
    // RopeMat is a copy with the same colour, while CurrentRopeMat hands out the schema's own
    // material, so writing to the latter would change the schema.
    EXPECT_NE(manager->RopeMat(), rope_.get());
    EXPECT_EQ(manager->RopeMat()->color(), rope_->color());
    EXPECT_EQ(manager->CurrentRopeMat(), rope_.get());
}

TEST_F(TavrinEnvironment, ColourInfoLookupsStayInsideTheirLists) {
    EnvironmentManager* manager = MakeManager(0);
    EXPECT_NE(manager->GetColorInfo(ColorType::Rich, 3), nullptr);
    // The rich list has four sets, so index 3 is the last valid one and 4 gives null instead of
    // reading past the end. An unknown type gives null too.
    EXPECT_EQ(manager->GetColorInfo(ColorType::Rich, 4), nullptr);
    EXPECT_EQ(manager->GetColorInfo(ColorType::Bonus, 1), nullptr);
    EXPECT_EQ(manager->GetColorInfo(static_cast<ColorType>(5), 0), nullptr);
    // The result is the address of the list entry itself, not a copy, so it is valid only while
    // the list is not resized.
    EXPECT_EQ(schema_->GetInfo(ColorType::Normal), &schema_->normalColorList[0]);
    EXPECT_EQ(schema_->GetInfo(ColorType::Rich), nullptr) << "GetInfo looks in the normal list only";
}

TEST_F(TavrinEnvironment, WithoutColourSetsStagesStillGetTheirBaseMaterials) {
    // Cleared before the manager is made, since it picks its sets on waking.
    schema_->crownColorList.clear();
    // Must exist before the manager does, or the warning logged during its set-up would be missed.
    LogCapture log;
    EnvironmentManager* manager = MakeManager(1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no rich colour set"));
    ASSERT_NE(manager->CrownBlockMat(), nullptr);
    // White is the base material's own colour: the copy is still made, only without a tint.
    EXPECT_EQ(manager->CrownBlockMat()->color(), Color::white);
}
