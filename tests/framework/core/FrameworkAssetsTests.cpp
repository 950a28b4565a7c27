/*
 * Loads the game's real tables, colour sets and fade template and checks that the entries the
 * framework relies on are there, so that a missing asset fails here by name. The base fixture
 * unloads cached resources before each test, so each one reads its assets afresh.
 */
#include <gtest/gtest.h>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "framework/FrameworkTestSupport.h"
#include "framework/environment/Environment.h"
#include "framework/pooling/SpawnerTable.h"
#include "framework/ui/ImageParts.h"

using namespace engine;
using namespace Tavrin;
using fwtest::FrameworkTest;

namespace {

// The game's own framework assets, read as the game reads them.
class FrameworkAssets : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // The base SetUp unloads resources but leaves the assets root as it was, so the root is
        // set here as well.
        Resources::SetAssetsRoot({});
    }
};

}  // namespace

TEST_F(FrameworkAssets, SpawnerTablesHaveATemplateForEveryRow) {
    // Opened before the first load, so errors logged while a table is being read count in the
    // final check.
    LogCapture log;
    for (const char* name : {"Spawner/SpawnerTable_MapObject", "Spawner/SpawnerTable_Effect"}) {
        const auto* table = Resources::Load<SpawnerTable>(name);
        ASSERT_NE(table, nullptr) << name;
        // An empty table would let the row loop below pass without checking anything.
        EXPECT_FALSE(table->InfoList().empty()) << name;
        for (const ObjectInfo& row : table->InfoList())
            EXPECT_NE(row.template_.get(), nullptr) << name << " " << EnumName(row.type);
    }
    const auto* effects = Resources::Load<SpawnerTable>("Spawner/SpawnerTable_Effect");
    EXPECT_EQ(effects->MySpawnerType(), SpawnerType::Effect);
    // Asks for each effect by type, because a table whose rows are all valid could still lack one
    // of them.
    for (ObjectType kind : {ObjectType::CollisionEffect, ObjectType::NormalCollisionEffect, ObjectType::CutEffect,
                            ObjectType::ExplosionEffect, ObjectType::GlitterEffect})
        EXPECT_NE(effects->GetObjectInfo(kind), nullptr) << EnumName(kind);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(FrameworkAssets, EnvironmentHasItsColourSetsMaterialsAndFonts) {
    LogCapture log;
    const auto* env = Resources::Load<Environment>("zorbel/Environment");
    ASSERT_NE(env, nullptr);
    ASSERT_NE(env->MyColorSchema(), nullptr);
    const ColorSchema& schema = *env->MyColorSchema();
    // The sizes are lower limits, so colour sets can be added without touching this test.
    EXPECT_GE(schema.normalColorList.size(), 5u);
    EXPECT_GE(schema.crownColorList.size(), 4u);
    EXPECT_GE(schema.bonusColorList.size(), 1u);
    // An ASSERT is needed although the size was checked above: EXPECT_GE lets the test go on, and
    // the next check reads element 0.
    ASSERT_FALSE(schema.normalColorList.empty());
    EXPECT_NE(schema.normalColorList[0].ropeMat.get(), nullptr) << "the rope material comes from normal set 0";
    for (const ColorInfo& set : schema.crownColorList) EXPECT_EQ(set.colorType, ColorType::Rich);
    for (Material* base : {env->BlockMat(), env->HookMat(), env->BackgroundMat(), env->CubeMat(), env->CarMat(),
                           env->BalloonMat(), env->SpringStandMat(), env->SpringMat(), env->PunchSpringMat(),
                           env->PillarCenterMat()})
        EXPECT_NE(base, nullptr);
    EXPECT_TRUE(env->HasFont());
    EXPECT_NE(env->GetFont(SystemLanguage::ChineseSimplified), nullptr);
    // The capture is still open, so errors logged by the getters count too, not just those from
    // the load.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// Components are read straight from the template, with no instance made. How an instance lies over
// the canvas is checked in TavrinFadeTemplate.
TEST_F(FrameworkAssets, FadeTemplateIsABlackFullScreenImagePart) {
    const GameObject* tpl = Resources::Load<GameObject>("TavrinTemplates/UI/FadeBackground");
    ASSERT_NE(tpl, nullptr);
    EXPECT_NE(tpl->GetComponent<ImageParts>(), nullptr);
    const auto* image = tpl->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->color(), Color::black);
}
