// The shipped level tables and every stage they name, read as the game reads
// them: the rules a designer can break without any code noticing.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/gimmicks/ChestKeyObj.h"
#include "game/gimmicks/KeyCannonObj.h"
#include "game/gimmicks/LuckyBoxObj.h"
#include "game/ropes/Balloon.h"
#include "game/ropes/BaseRope.h"
#include "game/ropes/BothObjRope.h"
#include "game/ropes/Car.h"
#include "game/ropes/DirectRope3D.h"
#include "game/ropes/HangTarget3D.h"
#include "game/ropes/IBaseGimmick.h"
#include "game/ropes/InstantRope3D.h"
#include "game/stages/BaseTarget.h"
#include "game/stages/BonusStage.h"
#include "game/stages/BasePin.h"
#include "game/stages/FirstStage.h"
#include "game/stages/LevelTable.h"
#include "game/stages/RetryTrigger.h"
#include "game/stages/StageTestSupport.h"
#include "game/stages/TutorialStage.h"

using gametest::GameTest;

namespace {

// Reads the real assets in place of test tables. The tests inspect the stage templates themselves
// and put no stage in play.
class LevelContent : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Unloads before the root changes, so that a table cached under another root cannot be
        // handed back by Load().
        engine::Resources::UnloadAll();
        engine::Resources::SetAssetsRoot(std::string(DS_SOURCE_DIR) + "/assets");
        normal_ = engine::Resources::Load<LevelTable>("Tables/NormalLevelTable");
        bonus_ = engine::Resources::Load<LevelTable>("Tables/BonusLevelTable");
    }
    // Unloads the shipped assets and resets the root, so the next test does not find them in the
    // cache.
    void TearDown() override {
        GameTest::TearDown();
        engine::Resources::UnloadAll();
        engine::Resources::SetAssetsRoot({});
    }

    // The label counts from 1 for people and the indexes from 0: "level 4 stage 2" has level 3 and
    // stage 1. root is null when the template is missing or has no Stage.
    struct Entry {
        std::string label;  // "level 4 stage 2"
        int level = 0;      // row index
        int stage = 0;      // index within the row
        bool bonus = false;
        Stage* root = nullptr;
    };
    std::vector<Entry> Entries() const {
        std::vector<Entry> out;
        for (const LevelTable* table : {normal_, bonus_}) {
            // A table that did not load is skipped here; the table test and the minimum number of
            // entries report it.
            if (!table) continue;
            const bool bonus = table == bonus_;
            for (size_t r = 0; r < table->levelInfoList().size(); ++r) {
                const LevelInfo& row = table->levelInfoList()[r];
                for (size_t s = 0; s < row.stageList.size(); ++s) {
                    Entry e;
                    e.label = std::string(bonus ? "bonus " : "level ") + std::to_string(r + 1) + " stage " +
                              std::to_string(s + 1);
                    e.level = static_cast<int>(r);
                    e.stage = static_cast<int>(s);
                    e.bonus = bonus;
                    engine::GameObject* tpl = row.stageList[s].get();
                    e.root = tpl ? tpl->GetComponent<Stage>() : nullptr;
                    out.push_back(e);
                }
            }
        }
        return out;
    }

    // Judges a single point, with the limits themselves inside. A body whose centre is in the box
    // may still stick out of it.
    static bool InStageBox(const engine::Vector3& local) {
        return std::abs(local.x) <= Stage::StageHalfExtents.x && std::abs(local.y) <= Stage::StageHalfExtents.y &&
               std::abs(local.z) <= Stage::StageHalfExtents.z;
    }
    // Position relative to the stage root (templates are never parented elsewhere).
    static engine::Vector3 InStage(const Stage* stage, const engine::Transform* t) {
        return stage->transform()->InverseTransformPoint(t->position());
    }

    // Both are null if loading failed. They belong to the resource cache, and UnloadAll() in
    // TearDown() ends their use.
    LevelTable* normal_ = nullptr;
    LevelTable* bonus_ = nullptr;
};

}  // namespace

TEST_F(LevelContent, TablesHaveTheShapeTheStageManagerCountsOn) {
    ASSERT_NE(normal_, nullptr);
    ASSERT_NE(bonus_, nullptr);
    // Past the end a row is n % (rows - 1) + 1: one row would divide by zero.
    EXPECT_GE(normal_->MaxLevel(), 12);
    // With 4 rows, n = 4 gives 4 % 3 + 1 = 2, and the results run from 1 to 3, so 0 never comes up
    // again.
    EXPECT_GE(bonus_->MaxLevel(), 4);
    EXPECT_EQ(normal_->levelType, LevelType::Normal);
    EXPECT_EQ(bonus_->levelType, LevelType::Bonus);
    for (const LevelTable* table : {normal_, bonus_}) {
        std::set<int32_t> ids;
        // Starts below 0 so that a first id of 0 passes.
        int32_t last = -1;
        for (const LevelInfo& row : table->levelInfoList()) {
            SCOPED_TRACE("row id " + std::to_string(row.id));
            EXPECT_TRUE(ids.insert(row.id).second) << "ids are unique";
            EXPECT_GT(row.id, last) << "rows are in id order, as Rearrange would leave them";
            last = row.id;
            EXPECT_GT(row.distance, 0);
            // Stage ids count four per level; the bonus rule follows them.
            EXPECT_EQ(row.StageCount(), table == normal_ ? 4 : 1);
            for (const auto& stage : row.stageList) EXPECT_TRUE(stage) << "a stage template that does not read";
        }
    }
}

TEST_F(LevelContent, EveryStageKeepsItsBodiesAndPinsInTheStageBox) {
    const auto entries = Entries();
    // 12 normal levels of 4 stages and 4 bonus levels of 1 make 48 + 4 = 52. Without this check an
    // empty list would pass the loop.
    ASSERT_GE(entries.size(), 52u);
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.label);
        // A missing root or pin group ends the whole test, since the lines below dereference it.
        // The position checks carry on after a failure, so one run lists the misplaced objects by
        // stage and name.
        ASSERT_NE(e.root, nullptr);
        ASSERT_TRUE(e.root->targetParent);
        const auto pins = e.root->targetParent->GetComponentsInChildren<BaseTarget>(true);
        EXPECT_GE(pins.size(), 3u);
        for (BaseTarget* pin : pins)
            EXPECT_TRUE(InStageBox(InStage(e.root, pin->transform()))) << pin->gameObject()->name();
        for (HangTarget3D* body : e.root->GetComponentsInChildren<HangTarget3D>(true))
            EXPECT_TRUE(InStageBox(InStage(e.root, body->transform()))) << body->gameObject()->name();
        // A rope's own transform is its hook, so this keeps the hook in the box and says nothing
        // about the length of the rope.
        for (BaseRope* rope : e.root->GetComponentsInChildren<BaseRope>(true))
            EXPECT_TRUE(InStageBox(InStage(e.root, rope->transform()))) << "hook of " << rope->gameObject()->name();
    }
}

TEST_F(LevelContent, StageRootsFollowTheirSlotInTheLevel) {
    for (const Entry& e : Entries()) {
        SCOPED_TRACE(e.label);
        ASSERT_NE(e.root, nullptr);
        const bool isFirst = dynamic_cast<FirstStage*>(e.root) != nullptr;
        const bool isTutorial = dynamic_cast<TutorialStage*>(e.root) != nullptr;
        // Bonus rows have rules of their own and leave through the continue below, so the checks
        // after it see normal levels alone.
        if (e.bonus) {
            auto* bonus = dynamic_cast<BonusStage*>(e.root);
            ASSERT_NE(bonus, nullptr) << "bonus rows hold bonus stages";
            EXPECT_EQ(e.root->colorType, ::ColorType::Bonus);
            ASSERT_TRUE(bonus->ball);
            ASSERT_TRUE(bonus->rope);
            EXPECT_EQ(bonus->rope->hangTargetTrans.get(), bonus->ball->transform()) << "the revive rope holds the ball";
            // Being under the rope group is what gets this rope built when the stage is prepared,
            // unlike the self-building types that the next test keeps out of it.
            EXPECT_EQ(bonus->rope->transform()->parent(), e.root->ropeParent.get()) << "it is built with the stage";
            const engine::Vector3 start = InStage(e.root, bonus->ball->transform());
            // Both positions are relative to the stage root. The small tolerance allows for
            // rounding in the transforms.
            EXPECT_LT((start - bonus->revivePos).magnitude(), 0.01f) << "a revived ball starts where the first did";
            continue;
        }
        EXPECT_EQ(dynamic_cast<BonusStage*>(e.root), nullptr);
        // An equality checks both directions: a FirstStage in a later slot fails, and so does
        // another type in the first slot.
        EXPECT_EQ(isFirst, e.level == 0 && e.stage == 0) << "the swipe hint plays on the very first stage only";
        // Index 3 is the last of the four stages in a row, the one with the Rich colours and the
        // crown.
        if (e.stage == 3) {
            EXPECT_EQ(e.root->colorType, ::ColorType::Rich);
            EXPECT_FALSE(e.root->targetParent->GetComponentsInChildren<CrownPin>(true).empty())
                << "the crown stage has its crown pin";
        } else {
            EXPECT_EQ(e.root->colorType, ::ColorType::Normal);
        }
        // A tutorial stage never starts its gimmicks.
        if (isTutorial) {
            EXPECT_TRUE(e.root->GetComponentsInChildren<IBaseGimmick>(true).empty());
        }
    }
}

TEST_F(LevelContent, RopesThatBuildThemselvesStayOutOfTheRopeGroup) {
    // Under the rope group they would be built a second time at preparation.
    for (const Entry& e : Entries()) {
        SCOPED_TRACE(e.label);
        ASSERT_NE(e.root, nullptr);
        ASSERT_TRUE(e.root->ropeParent);
        // Looks at the direct children and at components on the child itself, so a self-building
        // rope deeper down is not noticed.
        for (engine::Transform* child : e.root->ropeParent->children()) {
            engine::GameObject* go = child->gameObject();
            EXPECT_EQ(go->GetComponent<DirectRope3D>(), nullptr) << go->name();
            EXPECT_EQ(go->GetComponent<InstantRope3D>(), nullptr) << go->name();
            EXPECT_EQ(go->GetComponent<BothObjRope>(), nullptr) << go->name();
            EXPECT_EQ(go->GetComponent<Balloon>(), nullptr) << go->name();
        }
    }
}

TEST_F(LevelContent, KeysAndBoxesSitWhereTheyCanBeCredited) {
    // Sets of level indexes, so two keys in the same level count once. The limits below are about
    // levels, not stages.
    std::set<int> keyLevels, boxLevels;
    for (const Entry& e : Entries()) {
        SCOPED_TRACE(e.label);
        ASSERT_NE(e.root, nullptr);
        // A key can hang in the stage or come out of a cannon; either one makes it a key stage.
        const bool key = !e.root->GetComponentsInChildren<ChestKeyObj>(true).empty() ||
                         !e.root->GetComponentsInChildren<KeyCannonObj>(true).empty();
        const bool box = !e.root->GetComponentsInChildren<LuckyBoxObj>(true).empty();
        if (e.bonus) {
            // A bonus clear takes the claim path, which never credits a key.
            EXPECT_FALSE(key);
            continue;
        }
        if (key) keyLevels.insert(e.level);
        if (box) boxLevels.insert(e.level);
    }
    // Level 2's clear asks for a rating on the plain path, so it holds no key.
    EXPECT_EQ(keyLevels.count(1), 0u);
    // Three keys open the chest room: the first pass reaches it at least once.
    EXPECT_GE(keyLevels.size(), 3u);
    // One level with a box is enough, and boxes have no level they must stay out of.
    EXPECT_GE(boxLevels.size(), 1u);
}

TEST_F(LevelContent, JudgedCarsCanBringUpTheRetryButton) {
    // Frame-out volumes only see balls; a car that leaves the stage needs retry volumes.
    for (const Entry& e : Entries()) {
        SCOPED_TRACE(e.label);
        ASSERT_NE(e.root, nullptr);
        bool judgedCar = false;
        // One judged car is enough to require a retry volume. Cars without a judgement ask for
        // nothing.
        for (Car* car : e.root->GetComponentsInChildren<Car>(true)) judgedCar |= car->HasStopJudgement();
        if (judgedCar) {
            EXPECT_FALSE(e.root->GetComponentsInChildren<RetryTrigger>(true).empty());
        }
    }
}
