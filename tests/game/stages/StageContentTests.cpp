/*
 * Checks the shipped stage assets by loading them as the game does, then by playing them. The read
 * tests load templates, sounds and tables through Resources and look at both the result and the
 * captured log. The play tests call Play, which puts on the default skins, wraps one template in a
 * one-row level table and returns the stage in play; Frames then steps the world. The fixture
 * points Resources at the project's assets folder and unloads everything before and after each
 * test, so no loaded asset carries over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "game/ropes/BaseRope.h"
#include "game/ropes/HangTarget3D.h"
#include "game/skins/PinSkinDataManager.h"
#include "game/skins/SkinDataManager.h"
#include "feedback/SoundTable.h"
#include "game/stages/BasePin.h"
#include "game/stages/BonusStage.h"
#include "game/stages/FirstStage.h"
#include "game/stages/StageTestSupport.h"
#include "game/stages/ThisStageManager.h"
#include "game/stages/TutorialStage.h"

using gametest::GameTest;

namespace {

// The names carry data that the tests read back: a leading B marks a bonus stage and a trailing 4
// a rich one. Each is also the file name under stages/ and a parameter of the play test, so a
// stage added here is covered by both.
const char* const kStages[] = {"L1S1", "L1S2", "L1S3", "L1S4", "L2S1", "L2S2", "L2S3",
                               "L2S4", "L3S1", "L3S2", "L3S3", "L3S4", "B1",   "B2"};

using StageContent = gametest::ShippedStageTest;

// Takes a position relative to the box's centre. The limits are inclusive, so a point exactly on a
// face counts as inside.
bool InStageBox(const engine::Vector3& local) {
    return std::abs(local.x) <= Stage::StageHalfExtents.x && std::abs(local.y) <= Stage::StageHalfExtents.y &&
           std::abs(local.z) <= Stage::StageHalfExtents.z;
}

}  // namespace

TEST_F(StageContent, EveryStageTemplateReadsWithItsPartsInTheStageBox) {
    for (const char* name : kStages) {
        SCOPED_TRACE(name);
        // Made anew for each stage and before the load, so the entries checked below belong to
        // this template alone.
        engine::LogCapture log;
        engine::GameObject* tpl = engine::Resources::LoadTemplate(std::string("stages/") + name);
        ASSERT_NE(tpl, nullptr);
        // Problems in reading are looked for in the log as well, since a non-null template does
        // not show that nothing was reported.
        for (const auto& entry : log.Entries()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
        auto* stage = tpl->GetComponent<Stage>();
        ASSERT_NE(stage, nullptr);
        ASSERT_TRUE(stage->targetParent);
        ASSERT_TRUE(stage->ropeParent);
        // Passing true takes in inactive targets too, as they also count towards clearing.
        EXPECT_GE(stage->targetParent->GetComponentsInChildren<BaseTarget>(true).size(), 3u);
        for (BaseTarget* pin : stage->targetParent->GetComponentsInChildren<BaseTarget>(true))
            EXPECT_TRUE(InStageBox(pin->transform()->localPosition())) << pin->gameObject()->name();
        // Each direct child of the rope parent must itself carry a rope; a helper object placed
        // there fails the test.
        for (engine::Transform* child : stage->ropeParent->children()) {
            auto* rope = child->gameObject()->GetComponent<BaseRope>();
            ASSERT_NE(rope, nullptr) << child->gameObject()->name();
            ASSERT_TRUE(rope->hangTargetTrans) << child->gameObject()->name();
            EXPECT_TRUE(InStageBox(rope->hangTargetTrans->localPosition()));
            EXPECT_TRUE(InStageBox(child->localPosition()));
        }
        // Traced: "B1" gives Bonus, "L1S4" ends in 4 and gives Rich, "L2S3" gives Normal. The cast
        // is compared with isBonus, so it also fails when an ordinary stage carries a BonusStage.
        const bool isBonus = std::string(name)[0] == 'B';
        EXPECT_EQ(dynamic_cast<BonusStage*>(stage) != nullptr, isBonus);
        EXPECT_EQ(stage->colorType, isBonus ? ::ColorType::Bonus
                                            : (std::string(name).back() == '4' ? ::ColorType::Rich : ::ColorType::Normal));
    }
    // GetComponent is used here without a null check because the loop above has already asserted a
    // Stage on this template.
    auto* first = dynamic_cast<FirstStage*>(engine::Resources::LoadTemplate("stages/L1S1")->GetComponent<Stage>());
    ASSERT_NE(first, nullptr) << "level 1 starts with the swipe hint";
    ASSERT_TRUE(first->tutorialCanvas);
    // The canvas is saved switched off and is enabled only in play, which
    // FirstStageShowsTheSwipeHintUntilCleared covers.
    EXPECT_FALSE(first->tutorialCanvas->enabled());
    EXPECT_TRUE(first->finger);
    auto* second = dynamic_cast<TutorialStage*>(engine::Resources::LoadTemplate("stages/L1S2")->GetComponent<Stage>());
    ASSERT_NE(second, nullptr);
    // Counted as the player sees it, from 1, so this is level index 0.
    EXPECT_EQ(second->firstShownLevelNum, 1);
}

TEST_F(StageContent, PinAndSkinTemplatesRead) {
    engine::LogCapture log;
    for (const char* path : {"pins/BasePin", "pins/OverKnockPin", "pins/GoldPin", "pins/CrownPin",
                             "skins/Skin/DefaultBall_Red", "skins/Pin/DefaultPin_White"})
        EXPECT_NE(engine::Resources::LoadTemplate(path), nullptr) << path;
    for (const auto& entry : log.Entries()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
}

TEST_F(StageContent, ShippedSoundsLoad) {
    // Expected length of a clip, used to tell a wrong or truncated sound from the right one.
    struct Sound {
        const char* path;
        float seconds;
    };
    for (Sound s : {Sound{"Sounds/knock", 0.30f}, Sound{"Sounds/cut", 0.30f}, Sound{"Sounds/explode", 1.10f},
                    Sound{"Sounds/tap", 0.09f}, Sound{"Sounds/coin", 0.55f}, Sound{"Sounds/clear", 1.40f},
                    Sound{"Sounds/bgm", 17.14f}}) {
        auto* clip = engine::Resources::Load<engine::AudioClip>(s.path);
        ASSERT_NE(clip, nullptr) << s.path;
        // The margin is 10 ms either way: the music passes from about 17.13 to 17.15 seconds.
        EXPECT_NEAR(clip->length(), s.seconds, 0.01f) << s.path;
    }
}

// Every stage is won by cutting its ropes once it has settled.
class StageContentPlay : public StageContent, public ::testing::WithParamInterface<const char*> {};

// Runs once per stage, bonus stages included. The ropes are released directly instead of being cut
// by a swipe, so the result depends on the stage's layout and physics and not on input.
TEST_P(StageContentPlay, CuttingTheRopesClearsTheStage) {
    Stage* stage = Play(GetParam());
    ASSERT_NE(stage, nullptr);
    // Read before the stage settles, so a target that drops during the next 60 frames shows up as
    // a difference.
    const int pins = stage->RemainTargetCount();
    Frames(60);
    EXPECT_EQ(stage->RemainTargetCount(), pins) << "nothing falls before the cut";
    for (HangTarget3D* body : stage->GetComponentsInChildren<HangTarget3D>()) {
        EXPECT_TRUE(body->IsHang());
        body->ReleaseAll();
    }
    // Steps one frame at a time and stops as soon as the last target is counted; 12 * 60 = 720
    // frames is the limit for a stage that never clears.
    for (int i = 0; i < 12 * 60 && stage->RemainTargetCount() > 0; ++i) Frames(1);
    // Not compared for equality, because the count can pass below zero when more is knocked than
    // was left.
    EXPECT_LE(stage->RemainTargetCount(), 0) << pins << " pins";
}

// Each name becomes a test of its own, with a new world and preference store from SetUp, so one
// failing stage does not keep the others from running.
INSTANTIATE_TEST_SUITE_P(StageContentCases, StageContentPlay, ::testing::ValuesIn(kStages));

// Follows the ball count through both ways of losing a ball: it starts at 2, drops to 1 when a
// released ball stops and to 0 when the next one leaves the frame. No target is knocked, so the
// clear at the end comes from the count of balls alone.
TEST_F(StageContent, BonusStageRevivesOneBallOnItsRopeThenEndsCleared) {
    auto* stage = dynamic_cast<BonusStage*>(Play("B1"));
    ASSERT_NE(stage, nullptr);
    Frames(30);
    HangTarget3D* first = stage->CurrentUseTarget();
    ASSERT_NE(first, nullptr);
    // Called while the ball is still on its rope, so the count has to stay at 2.
    stage->OnStoppedBall();
    EXPECT_EQ(stage->RemainCount(), 2) << "a ball still hanging is not used up";
    first->ReleaseAll();
    Frames(2);
    stage->OnStoppedBall();
    EXPECT_EQ(stage->RemainCount(), 1);
    HangTarget3D* second = stage->CurrentUseTarget();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    EXPECT_EQ(second->transform()->parent(), stage->transform());
    // Compared in world space and before any further frame, since physics may move the ball from
    // there.
    EXPECT_EQ(second->transform()->position(), stage->revivePos);
    // The new ball is not expected to hang at once; these frames give it time to be attached.
    Frames(2);
    EXPECT_TRUE(second->IsHang()) << "the new ball hangs on the same rope";
    EXPECT_TRUE(second->HasStopJudgement()) << "and is judged as the first one was";
    EXPECT_FALSE(stage->IsCleared());
    second->ReleaseAll();
    Frames(2);
    stage->OnFrameOutBall();
    EXPECT_EQ(stage->RemainCount(), 0);
    EXPECT_TRUE(stage->IsCleared()) << "the last ball ends a bonus stage as cleared";
}

TEST_F(StageContent, FirstStageShowsTheSwipeHintUntilCleared) {
    auto* stage = dynamic_cast<FirstStage*>(Play("L1S1"));
    ASSERT_NE(stage, nullptr);
    EXPECT_TRUE(stage->tutorialCanvas->enabled());
    EXPECT_TRUE(stage->finger->IsPlaying());
    // Far more than the stage has targets, so it clears at once without any physics.
    stage->OnKnock(100);
    EXPECT_FALSE(stage->tutorialCanvas->enabled());
    EXPECT_FALSE(stage->finger->IsPlaying());
}

TEST_F(StageContent, TutorialStageShowsItsHintOnlyOnItsShownLevel) {
    auto* onLevel = dynamic_cast<TutorialStage*>(Play("L1S2"));  // level index 0 shows as 1
    ASSERT_NE(onLevel, nullptr);
    EXPECT_TRUE(onLevel->tutorialCanvas->enabled());
    EXPECT_TRUE(onLevel->finger->IsPlaying());
    // The first stage and its manager have to go before Play runs again: Play replaces the level
    // table the old manager points to and places a new manager. DestroyImmediate is used because
    // no frame runs in between to finish a deferred destroy.
    engine::Object::DestroyImmediate(onLevel->gameObject());
    engine::Object::DestroyImmediate(ThisStageManager::Instance()->gameObject());
    // Play builds the same one-row level for both stages, so the hint stays hidden here because of
    // what this template holds.
    auto* otherLevel = dynamic_cast<TutorialStage*>(Play("L2S1"));
    ASSERT_NE(otherLevel, nullptr);
    EXPECT_FALSE(otherLevel->tutorialCanvas->enabled());
    EXPECT_FALSE(otherLevel->finger->IsPlaying());
}

TEST_F(StageContent, PinsWearOneVariantOfTheCurrentPinSkin) {
    Stage* stage = Play("L1S1");
    ASSERT_NE(stage, nullptr);
    Frames(1);
    for (BasePin* pin : stage->targetParent->GetComponentsInChildren<BasePin>()) {
        engine::Transform* model = pin->Model()->ModelTrans();
        ASSERT_NE(model, nullptr);
        // rfind with position 0 can match only at the start of the name, so this is a prefix test:
        // "Variant2" gives 0, "MyVariant" gives npos.
        EXPECT_EQ(model->gameObject()->name().rfind("Variant", 0), 0u) << model->gameObject()->name();
        EXPECT_EQ(model->localPosition(), engine::Vector3(0, -1, 0)) << "the variant's base stands on the floor";
    }
}

TEST_F(StageContent, ChangingThePinSkinReplacesEveryModelWithoutAKnock) {
    Stage* stage = Play("L1S1");
    ASSERT_NE(stage, nullptr);
    Frames(1);
    // Held as Ref, which turns false once its object is destroyed; plain pointers would dangle
    // after the swap and could not be tested.
    std::vector<engine::Ref<engine::Transform>> before;
    for (BasePin* pin : stage->targetParent->GetComponentsInChildren<BasePin>())
        before.emplace_back(pin->Model()->ModelTrans());
    stage->OnChangedPinSkin();
    Frames(2);
    for (const auto& old : before) EXPECT_FALSE(old) << "the old copies are gone";
    for (BasePin* pin : stage->targetParent->GetComponentsInChildren<BasePin>()) {
        EXPECT_NE(pin->Model()->ModelTrans(), nullptr);
        // Replacing a model must not be taken for a hit, or changing skins could clear the stage.
        // The unchanged count of 3 below checks the same on the stage's side.
        EXPECT_FALSE(pin->IsCollided());
    }
    EXPECT_EQ(stage->RemainTargetCount(), 3);
}

TEST_F(StageContent, LevelTablesHoldFourStageLevelsAndOneStageBonusLevels) {
    engine::LogCapture log;
    auto* normal = engine::Resources::Load<LevelTable>("Tables/NormalLevelTable");
    auto* bonus = engine::Resources::Load<LevelTable>("Tables/BonusLevelTable");
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(bonus, nullptr);
    for (const auto& entry : log.Entries()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
    EXPECT_EQ(normal->levelType, LevelType::Normal);
    EXPECT_EQ(bonus->levelType, LevelType::Bonus);
    ASSERT_GE(normal->MaxLevel(), 3);
    ASSERT_GE(bonus->MaxLevel(), 2) << "a table used past its end needs two rows";
    for (const LevelInfo& row : normal->levelInfoList()) {
        EXPECT_EQ(row.StageCount(), ThisStageManager::StagesPerLevel) << "level " << row.id;
        EXPECT_EQ(row.distance, 30);
        for (const auto& tpl : row.stageList) ASSERT_TRUE(tpl) << "level " << row.id;
    }
    EXPECT_NE(dynamic_cast<FirstStage*>(normal->levelInfoList()[0].stageList[0]->GetComponent<Stage>()), nullptr);
    for (const LevelInfo& row : bonus->levelInfoList()) {
        // Asserted and not just expected, because the next lines index the first entry.
        ASSERT_EQ(row.StageCount(), 1);
        ASSERT_TRUE(row.stageList[0]);
        EXPECT_NE(row.stageList[0]->GetComponent<BonusStage>(), nullptr);
    }
}

// Each pair is checked as one id space. An id may appear once across both tables, while a name
// need only be unique within its own table. The id list starts empty for each pair, so a ball and
// a pin may both use id 0.
TEST_F(StageContent, SkinTablesKeepIdsUniquePerManagerAndStartWithTheDefaults) {
    struct Pair {
        const char* first;
        const char* second;
        const char* defaultName;
    };
    for (Pair p : {Pair{"Tables/Skins/SkinTable", "Tables/Skins/Skin2Table", "DefaultBall"},
                   Pair{"Tables/Skins/PinTable", "Tables/Skins/Pin2Table", "DefaultPin"}}) {
        auto* a = engine::Resources::Load<SkinTable>(p.first);
        auto* b = engine::Resources::Load<SkinTable>(p.second);
        ASSERT_NE(a, nullptr) << p.first;
        ASSERT_NE(b, nullptr) << p.second;
        ASSERT_FALSE(a->skinList.empty());
        // The default skin must be the first entry with id 0; the duplicate check below then keeps
        // 0 from being used again in either table.
        EXPECT_EQ(a->skinList[0].id, 0);
        EXPECT_EQ(a->skinList[0].name, p.defaultName);
        std::vector<int> ids;
        for (const SkinTable* t : {a, b}) {
            std::vector<std::string> names;
            for (const SkinInfo& info : t->skinList) {
                EXPECT_GE(info.ColorCount(), 1) << info.name;
                for (const auto& colour : info.skins) EXPECT_TRUE(colour) << info.name;
                // Counted before the id is added, so a row is not compared with itself. With ids
                // {0, 1} collected, a further 1 counts 1 and fails.
                EXPECT_EQ(std::count(ids.begin(), ids.end(), info.id), 0) << "id " << info.id << " twice";
                EXPECT_EQ(std::count(names.begin(), names.end(), info.name), 0) << info.name;
                ids.push_back(info.id);
                names.push_back(info.name);
            }
        }
    }
    EXPECT_EQ(engine::Resources::Load<SkinTable>("Tables/Skins/Skin2Table")->groupType, GroupType::Skin2);
    EXPECT_EQ(engine::Resources::Load<SkinTable>("Tables/Skins/Pin2Table")->groupType, GroupType::Pin2);
}

TEST_F(StageContent, SoundTableGivesEveryKindItsClip) {
    auto* table = engine::Resources::Load<SoundTable>("Tables/SoundTable");
    ASSERT_NE(table, nullptr);
    // The kinds are listed by hand: one added to the enum is checked only once it is added here
    // too.
    for (AudioClipType kind : {AudioClipType::Knock, AudioClipType::Cut, AudioClipType::Explode, AudioClipType::Tap,
                               AudioClipType::Coin, AudioClipType::Clear, AudioClipType::Music})
        EXPECT_NE(table->GetSound(kind), nullptr) << engine::EnumName(kind);
}
