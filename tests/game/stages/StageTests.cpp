/*
 * Tests how a stage counts its targets, clears, runs gimmicks and judges fallen pins, on small
 * stages built in code instead of shipped ones. A template from StageFixtures.h is copied into the
 * world and prepared, then knocks are sent straight to the stage or pins are tilted and moved by
 * hand. The test stage and pins count the calls they receive, so a test can tell a state that was
 * reached once from one reached twice.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/stages/StageFixtures.h"
#include "game/stages/StageTestSupport.h"

using gametest::GameTest;
using namespace stagetest;

namespace {

class StageCounting : public GameTest {
protected:
    // Copies the template, since objects in the template store are never live, and calls Prepare
    // by hand because no stage manager is there to do it. Tests that must change the template
    // first repeat these steps themselves.
    TestStage* Build(int pins, int gimmicks = 0) {
        engine::GameObject* copy = engine::Object::Instantiate(MakeStageTemplate("S", pins, gimmicks),
                                                               engine::Vector3::zero, engine::Quaternion::identity);
        auto* stage = copy->GetComponent<TestStage>();
        stage->Prepare();
        return stage;
    }
};

}  // namespace

// Traces the count from 3: two knocks leave 1, the third reaches 0 and clears, a fourth takes it
// to -1. The count goes on falling after the clear, so only the cleared state keeps OnClear from
// running again.
TEST_F(StageCounting, ClearsOnceWhenTheLastTargetFalls) {
    TestStage* stage = Build(3);
    ASSERT_EQ(stage->RemainTargetCount(), 3);
    stage->OnKnock(1);
    stage->OnKnock(1);
    EXPECT_EQ(stage->RemainTargetCount(), 1);
    EXPECT_EQ(stage->clears, 0);
    stage->OnKnock(1);
    EXPECT_EQ(stage->clears, 1);
    EXPECT_TRUE(stage->IsCleared());
    stage->OnKnock(1);
    EXPECT_EQ(stage->RemainTargetCount(), -1);
    EXPECT_EQ(stage->clears, 1) << "a cleared stage is not cleared again";
}

TEST_F(StageCounting, DebugKnockClearsAnyStage) {
    TestStage* stage = Build(5);
    // 5 - 100 = -95: a count that jumps past zero has to clear just as one that lands on it.
    stage->OnKnock(100);
    EXPECT_EQ(stage->clears, 1);
}

TEST_F(StageCounting, StageWithoutTargetsClearsAtTheFirstKnock) {
    TestStage* stage = Build(0);
    EXPECT_EQ(stage->RemainTargetCount(), 0);
    EXPECT_EQ(stage->clears, 0) << "preparing does not clear";
    // The count is compared with zero when a knock arrives, so even a knock of 0 clears a stage
    // that has nothing left.
    stage->OnKnock(0);
    EXPECT_EQ(stage->clears, 1);
}

TEST_F(StageCounting, DeletedStageIgnoresKnocks) {
    TestStage* stage = Build(1);
    // The raw pointer may be used until the frame ends, as Delete leaves the object alive that
    // long. After Frames(1) only the Ref may be looked at.
    engine::Ref<TestStage> ref(stage);
    stage->Delete(false);
    stage->OnKnock(1);
    EXPECT_EQ(stage->RemainTargetCount(), 1);
    EXPECT_EQ(stage->clears, 0);
    Frames(1);
    EXPECT_FALSE(ref) << "the stage's object is destroyed at the end of the frame";
}

TEST_F(StageCounting, SkipClearsWithoutCountingAndOnlyOnce) {
    TestStage* stage = Build(2, 1);
    // Starts the gimmick first, so that a finish count of 0 below means it was left running and
    // not that it never ran.
    stage->OnSlided();
    stage->SkipStage();
    EXPECT_TRUE(stage->IsCleared());
    auto* gimmick = stage->GetComponentInChildren<TestGimmick>();
    EXPECT_EQ(gimmick->finishes, 0) << "skipping leaves gimmicks running";
    // Enough to bring the count from 2 to 0, so only the skipped state holds back the clear.
    stage->OnKnock(2);
    EXPECT_EQ(stage->clears, 0) << "a skipped stage does not clear";
}

TEST_F(StageCounting, ActiveGimmicksStartOnSlideAndStopOnClear) {
    engine::GameObject* tmpl = MakeStageTemplate("S", 1, 2);
    // Switched off on the template, before the copy is made and Prepare collects the gimmicks.
    tmpl->transform()->Find("Gimmick1")->gameObject()->SetActive(false);
    engine::GameObject* copy = engine::Object::Instantiate(tmpl, engine::Vector3::zero, engine::Quaternion::identity);
    auto* stage = copy->GetComponent<TestStage>();
    stage->OnSlided();  // before Prepare there is no list
    stage->Prepare();
    ASSERT_EQ(stage->GimmickList().size(), 1u) << "inactive gimmicks are not collected";
    // Passing true returns the inactive one as well: index 0 is the collected gimmick, index 1 the
    // one left out.
    auto gimmicks = stage->GetComponentsInChildren<TestGimmick>(true);
    stage->OnSlided();
    // One start and not two, which also shows that the slide sent before Prepare started nothing.
    EXPECT_EQ(gimmicks[0]->actives, 1);
    EXPECT_EQ(gimmicks[1]->actives, 0);
    stage->OnKnock(1);
    EXPECT_EQ(gimmicks[0]->finishes, 1);
    EXPECT_EQ(gimmicks[1]->finishes, 0);
}

TEST_F(StageCounting, StoppedOrLostBallChangesNothingOnAClearedStage) {
    TestStage* stage = Build(1);
    stage->OnKnock(1);
    stage->OnStoppedBall();
    stage->OnFrameOutBall();
    EXPECT_EQ(stage->clears, 1);
}

namespace {

class StagePins : public StageCounting {};

}  // namespace

// The judge pass runs every 0.5 s from the target parent's start.
TEST_F(StagePins, LyingOrFallenTargetsCountAtTheNextJudgePass) {
    TestStage* stage = Build(3);
    // Lets the target parent start, from which the time of the judge passes runs.
    Frames(1);
    auto pins = PinsOf(stage);
    pins[0]->transform()->SetEulerAngles({0.0f, 0.0f, 85.0f});  // dot(up, up') = cos 85° < 0.1
    pins[1]->transform()->SetEulerAngles({0.0f, 0.0f, 80.0f});  // cos 80° > 0.1: still standing
    // Left upright, so only its height can make it count.
    pins[2]->transform()->SetPosition({0.0f, -40.5f, 0.0f});
    // Brings the total to 21 frames, and the next 12 bring it to 33; the first pass at 0.5 s has
    // to fall between the two.
    Frames(20);
    EXPECT_FALSE(pins[0]->IsCollided()) << "not before the first pass";
    Frames(12);
    EXPECT_TRUE(pins[0]->IsCollided());
    EXPECT_FALSE(pins[1]->IsCollided());
    EXPECT_TRUE(pins[2]->IsCollided());
}

TEST_F(StagePins, StopEndsJudgingAndRetryTellsEveryTarget) {
    TestStage* stage = Build(2);
    Frames(1);
    stage->targetParent->Stop(true);
    auto pins = PinsOf(stage);
    pins[0]->transform()->SetEulerAngles({0.0f, 0.0f, 180.0f});
    // More than twice the 33 frames within which a pass is seen in the test above, so a judge
    // still running would have caught the upside-down pin.
    Frames(70);
    EXPECT_FALSE(pins[0]->IsCollided());
    EXPECT_EQ(pins[0]->retries, 1);
    EXPECT_EQ(pins[1]->retries, 1);
}

TEST_F(StagePins, RefreshStandsInactiveTargetsUpAgainNextFrame) {
    TestStage* stage = Build(2);
    auto pins = PinsOf(stage);
    pins[1]->OnLyingDown();
    // Leaves the pin both knocked and inactive, so the refresh has two states to undo.
    pins[1]->gameObject()->SetActive(false);
    stage->RefreshPinState();
    EXPECT_FALSE(pins[1]->gameObject()->activeSelf()) << "waits one frame";
    Frames(2);
    EXPECT_TRUE(pins[1]->gameObject()->activeSelf());
    EXPECT_FALSE(pins[1]->IsCollided());
}

TEST_F(StagePins, TargetListIncludesInactiveTargetsInHierarchyOrder) {
    engine::GameObject* tmpl = MakeStageTemplate("S", 3);
    tmpl->transform()->Find("Targets/Pin1")->gameObject()->SetActive(false);
    engine::GameObject* copy = engine::Object::Instantiate(tmpl, engine::Vector3::zero, engine::Quaternion::identity);
    auto* stage = copy->GetComponent<TestStage>();
    stage->Prepare();
    const auto& list = stage->targetParent->TargetList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1]->gameObject()->name(), "Pin1");
    // The inactive target is counted as well, so the stage cannot clear on the two active ones
    // alone.
    EXPECT_EQ(stage->RemainTargetCount(), 3);
}

namespace {

// A body of the stage at a stage-local position, with no gravity so it stays put.
engine::GameObject* LooseBody(Stage* stage, const engine::Vector3& local, const char* layer = nullptr) {
    engine::GameObject* go = engine::GameObject::Create("Body");
    if (layer) go->SetLayer(engine::LayerMask::NameToLayer(layer));
    go->transform()->SetParent(stage->transform(), false);
    go->transform()->SetLocalPosition(local);
    // Without gravity a body stays where it was put, so the same positions hold for both checks of
    // the test below.
    go->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    go->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
    return go;
}

}  // namespace

// A cleared stage slides out while the next one is built beside it: a pin it
// threw sideways used to fly on and knock the next stage's pins before that
// stage came into play, which then could never clear.
TEST_F(StageCounting, AStageOutOfPlaySwitchesOffWhatLeavesItsBoxOnly) {
    TestStage* stage = Build(1);
    // Moved off the origin so the box must be taken relative to the stage. The "still inside" body
    // has world x = 30 + half extent - 1, which a box around the world's origin would call
    // outside.
    stage->transform()->SetPosition({30.0f, 0.0f, 0.0f});
    // 3 units past the faces is well beyond the body's 0.3 radius, so the whole sphere is outside
    // and not just its centre.
    const float x = Stage::StageHalfExtents.x + 3.0f, y = Stage::StageHalfExtents.y + 3.0f;
    // A null layer leaves the body on the layer it was created with. staysOn is what is expected
    // once the stage is out of play; before that every body must stay on.
    struct Case {
        const char* what;
        engine::Vector3 at;
        const char* layer;
        bool staysOn;
    };
    const std::vector<Case> cases = {
        {"thrown right", {x, -11.0f, 0.0f}, nullptr, false},
        {"thrown left", {-x, 0.0f, 0.0f}, nullptr, false},
        {"fallen below", {0.0f, -y, 0.0f}, nullptr, false},
        {"still inside", {Stage::StageHalfExtents.x - 1.0f, -11.0f, -4.0f}, nullptr, true},
        {"a cut rope link", {x, 0.0f, 0.0f}, "Rope", true},
    };
    std::vector<engine::GameObject*> bodies;
    for (const Case& c : cases) bodies.push_back(LooseBody(stage, c.at, c.layer));
    Frames(2);
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_TRUE(bodies[i]->activeSelf()) << cases[i].what << ": a stage in play keeps its bodies";
    // Puts the stage out of play without a knock or a fall, so nothing else acts on the bodies.
    stage->SkipStage();
    Frames(2);
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(bodies[i]->activeSelf(), cases[i].staysOn) << cases[i].what;
}
