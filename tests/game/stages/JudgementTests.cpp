/*
 * Checks when a ball counts as stopped or as out of the frame. The pure rules are tested on plain
 * numbers, while the world tests build one stage with a floor block, drop or hold a ball in it,
 * run frames and read the counters of the stage that receives the reports. Ball relies on the
 * stage made in SetUp, because it parents the ball there and then has the stage prepare.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/ropes/BallModel.h"
#include "game/ropes/HangTarget3D.h"
#include "game/stages/FrameOutJudgment.h"
#include "game/stages/StageFixtures.h"
#include "game/stages/StageTestSupport.h"
#include "game/ropes/StopJudgement.h"
#include "game/stages/ThisStageManager.h"

using gametest::GameTest;
using engine::Vector3;
using namespace stagetest;

namespace {

struct StopCase {
    bool landed;
    float speed;
    bool bonus;
    float moved;
    bool stopped;
};

class JudgeStopRule : public ::testing::TestWithParam<StopCase> {};

}  // namespace

// Without a landing nothing counts as stopped. A landed ball below speed 1.5 is stopped even after
// moving 1.0. In a bonus stage a faster one is stopped too if it moved less than 0.025: at speed
// 2.0 a move of 0.02 passes and 0.025 does not.
TEST_P(JudgeStopRule, LandedAndSlowOrInABonusStageStill) {
    const StopCase c = GetParam();
    EXPECT_EQ(StopJudgement::IsStopped(c.landed, c.speed, c.bonus, c.moved), c.stopped)
        << "landed " << c.landed << " speed " << c.speed << " bonus " << c.bonus << " moved " << c.moved;
}

INSTANTIATE_TEST_SUITE_P(JudgeStopCases, JudgeStopRule,
                         ::testing::Values(StopCase{true, 1.49f, false, 1.0f, true},
                                           StopCase{true, 1.5f, false, 0.0f, false},
                                           StopCase{true, 2.0f, true, 0.02f, true},
                                           StopCase{true, 2.0f, true, 0.025f, false},
                                           StopCase{false, 0.0f, false, 0.0f, false},
                                           StopCase{false, 0.0f, true, 0.0f, false}));

namespace {

// One stage in play (so reports have somewhere to go) with a floor block on
// "Block" whose top is at y = 0 and spans x -5 .. 5.
class JudgeWorld : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The raw pointer is kept for filling the table and for handing it to the manager; table_
        // owns it.
        auto* table = new LevelTable();
        table_.reset(table);
        LevelInfo row(1, 1);
        row.stageList.emplace_back(MakeStageTemplate("S", 1));
        table->levelInfoList().push_back(row);
        manager_ = Place<ThisStageManager>("ThisStageManager", [&](ThisStageManager& m) { m.normalLevelTable = table; });
        // The current stage is read after CreateStage has made it from the single row. The cast
        // below is unchecked and relies on that row's template carrying a TestStage.
        manager_->CreateStage();
        stage_ = static_cast<TestStage*>(manager_->CurrentStage());

        engine::GameObject* floor = engine::GameObject::Create("Floor");
        floor->SetTag("Block");
        floor->SetLayer(engine::LayerMask::NameToLayer("Block"));
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->SetSize({10, 1, 2});
    }
    void TearDown() override {
        // The table is freed last, because the manager holds a plain pointer to it and may live
        // until the base has torn the scene down.
        GameTest::TearDown();
        table_.reset();
    }
    // A judged ball of world radius 0.9 (size measure 1.8) whose collider
    // sits on a tagged skin child, under the stage.
    HangTarget3D* Ball(const Vector3& pos, bool kinematic) {
        engine::GameObject* go = engine::GameObject::Create("Ball");
        // The ball is built while inactive, so its components wake together at SetActive(true),
        // when the skin, the model and the judgement flag are all in place.
        go->SetActive(false);
        go->SetTag("StageObject");
        go->transform()->SetParent(stage_->transform(), false);
        // Set after the parenting, so pos is a world position wherever the stage stands.
        go->transform()->SetPosition(pos);
        auto* rb = go->AddComponent<engine::Rigidbody>();
        rb->SetIsKinematic(kinematic);
        rb->SetConstraints(engine::RigidbodyConstraints::FreezePositionZ);
        engine::GameObject* skin = engine::GameObject::Create("Skin");
        skin->SetTag("StageObject");
        skin->SetLayer(engine::LayerMask::NameToLayer("StageObject"));
        skin->transform()->SetParent(go->transform(), false);
        skin->AddComponent<engine::SphereCollider>()->SetRadius(0.9f);
        skin->AddComponent<BallModel>();
        auto* body = go->AddComponent<HangTarget3D>();
        body->hasStopJudgement = true;
        go->SetActive(true);
        // Runs once the ball is active and under the stage, so that the stage can take it into
        // account.
        stage_->Prepare();
        return body;
    }

    std::unique_ptr<LevelTable> table_;
    ThisStageManager* manager_ = nullptr;
    TestStage* stage_ = nullptr;
};

}  // namespace

TEST_F(JudgeWorld, BallThatComesToRestOnABlockIsReportedOnce) {
    HangTarget3D* ball = Ball({0, 3, 0}, false);
    EXPECT_TRUE(StopJudgement::IsWatching(*ball));
    EXPECT_TRUE(stage_->BallInPlay()) << "a judged body in the air is still in play";
    // The ball's centre falls from 3 to 0.9, its radius above the floor. 150 frames leave time for
    // the fall and for settling.
    Frames(150);
    EXPECT_EQ(stage_->stops, 1);
    EXPECT_FALSE(ball->HasStopJudgement()) << "the judgement clears the flag when it reports";
    // The flag is already clear at the report, but the component is looked for two frames later,
    // which leaves room for a deferred removal.
    Frames(2);
    EXPECT_EQ(ball->GetComponent<StopJudgement>(), nullptr);
    EXPECT_FALSE(stage_->BallInPlay());
    Frames(30);
    EXPECT_EQ(stage_->stops, 1);
}

// Off the rope and still, a ball that rests where the two rays find no block
// (a box, a heap of pins, an edge) is reported after its rest time, and the
// stage offers the retry as if it had landed.
TEST_F(JudgeWorld, BallRestingOnABoxOffersTheRetryAfterItsRestTime) {
    engine::GameObject* box = engine::GameObject::Create("Box");
    // Inside the stage box, beside the floor block.
    box->transform()->SetPosition({-7.5f, -0.5f, 0});
    // The box spans x -9.5 to -5.5 with its top at y = 0, clear of the floor that begins at -5,
    // and it is given neither the Block tag nor the Block layer. The ball starts at 0.95, just
    // 0.05 above its resting height.
    box->AddComponent<engine::BoxCollider>()->SetSize({4, 1, 2});
    HangTarget3D* ball = Ball({-7.5f, 0.95f, 0}, false);
    const int restFrames = static_cast<int>(StopJudgement::RestReportTime * 60.0f);
    // The rest time is turned into frames at 60 per second. Twenty frames short of it nothing may
    // be reported; the next 40 run 20 past it, which allows for the short drop and settling.
    Frames(restFrames - 20);
    EXPECT_EQ(stage_->stops, 0) << "not before its rest time";
    EXPECT_TRUE(stage_->BallInPlay());
    Frames(40);
    EXPECT_EQ(stage_->stops, 1);
    EXPECT_EQ(stage_->retryOffers, 1) << "the resting ball is no longer in play";
    EXPECT_FALSE(ball->HasStopJudgement());
    Frames(60);
    EXPECT_EQ(stage_->stops, 1) << "reported once";
}

// Each case adds a step of 0.1 to a rest time of 1.0. A free body slower than 1.5 reaches 1.1,
// while being held or moving at 1.5 sets the time back to 0 instead of pausing it.
TEST(JudgeRestTime, GrowsOnlyWhileFreeAndSlow) {
    struct Case {
        bool held;
        float speed;
        float after;
    };
    const Case cases[] = {{false, 1.49f, 1.1f}, {false, 1.5f, 0.0f}, {true, 0.0f, 0.0f}, {false, 0.0f, 1.1f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(StopJudgement::NextRestTime(1.0f, c.held, c.speed, 0.1f), c.after)
            << "held " << c.held << " speed " << c.speed;
}

TEST_F(JudgeWorld, BallOnTheEdgeWithOneRayOffTheBlockIsNeverReported) {
    // The floor ends at x = 5, so the centre lies 0.05 beyond the edge while part of the ball is
    // still above the block. Being kinematic, it stays there instead of rolling off.
    Ball({5.05f, 0.9f, 0}, true);
    Frames(30);
    EXPECT_EQ(stage_->stops, 0);
}

TEST_F(JudgeWorld, HeldBallInTheAirIsNeverReported) {
    // The lowest point of the ball is 3.1 above the floor, so it is still but has not landed.
    Ball({0, 4, 0}, true);
    Frames(30);
    EXPECT_EQ(stage_->stops, 0);
}

TEST_F(JudgeWorld, ErasedFlagRemovesTheJudgementWithoutAReport) {
    // Held at 0.9 the ball touches the floor and is still, so it would be reported if the flag
    // were left on. Adding the judgement back at the same spot brings the report, which shows that
    // the erasing was what kept it away.
    HangTarget3D* ball = Ball({0, 0.9f, 0}, true);
    ball->EraseStopJudgement();
    Frames(10);
    EXPECT_FALSE(StopJudgement::IsWatching(*ball));
    EXPECT_EQ(stage_->stops, 0);
    ball->AddStopJudgement();
    Frames(10);
    EXPECT_EQ(stage_->stops, 1) << "a judgement added in play watches again";
}

TEST_F(JudgeWorld, BallLeavingThroughAFrameOutVolumeIsReported) {
    engine::GameObject* volume = engine::GameObject::Create("FrameOut");
    volume->transform()->SetPosition({0, -20, 0});
    volume->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    volume->GetComponent<engine::BoxCollider>()->SetSize({30, 4, 4});
    volume->AddComponent<FrameOutJudgment>();
    HangTarget3D* ball = Ball({8, 0, 0}, false);
    // The ball's underside is at -15.9 and the volume's top at -18, so it starts outside and falls
    // in. At x = 8 it is also clear of the floor, which ends at 5.
    ball->transform()->SetPosition({8, -15, 0});
    Frames(60);
    EXPECT_GE(stage_->frameOuts, 1);
}

TEST_F(JudgeWorld, BallWhoseSkinIgnoresFrameOutIsNotReported) {
    engine::GameObject* volume = engine::GameObject::Create("FrameOut");
    volume->transform()->SetPosition({0, -20, 0});
    auto* box = volume->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({30, 4, 4});
    volume->AddComponent<FrameOutJudgment>();
    HangTarget3D* ball = Ball({8, -15, 0}, false);
    // Set before the first frame, so the choice is in place when the ball reaches the volume. The
    // drop is otherwise the same as in the test above.
    ball->GetComponentInChildren<BallModel>()->IgnoreFrameOut();
    Frames(60);
    EXPECT_EQ(stage_->frameOuts, 0);
}
