// The balloon demo stage read as the game reads it: the model from the
// spawner table, the chain built at start, lift switched by the stage.

#include "RopeTestSupport.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Vector3.h"
#include "game/ropes/Balloon.h"
#include "game/ropes/BalloonModel.h"
#include "game/stages/Stage.h"

using engine::Vector3;

namespace {

class BalloonStage : public ropetest::RopeWorld {
protected:
    void SetUp() override {
        RopeWorld::SetUp();
        // As the project settings have it: links pass through the balloon.
        engine::Physics::IgnoreLayerCollision(8, 12);
        engine::Resources::UnloadAll();
        engine::Resources::SetAssetsRoot(std::string(DS_SOURCE_DIR) + "/assets");
    }
    void TearDown() override {
        RopeWorld::TearDown();
        engine::Resources::UnloadAll();
        engine::Resources::SetAssetsRoot({});
    }
};

}  // namespace

TEST_F(BalloonStage, TheStageHoldsItsBallAloftUntilItSlidesInThenTheBalloonRises) {
    engine::GameObject* tpl = engine::Resources::LoadTemplate("stages/gimmicks/Balloon");
    ASSERT_NE(tpl, nullptr);
    auto* stage = engine::Object::Instantiate(tpl)->GetComponent<Stage>();
    ASSERT_NE(stage, nullptr);
    stage->Prepare();
    auto* balloon = stage->GetComponentInChildren<Balloon>();
    ASSERT_NE(balloon, nullptr);
    ASSERT_EQ(stage->GimmickList().size(), 1u);
    EXPECT_EQ(stage->GimmickList()[0].get(), static_cast<IBaseGimmick*>(balloon));

    Frames(1);
    // The model sits on the balloon itself, where a rope's hook would be.
    auto* model = balloon->GetComponentInChildren<BalloonModel>();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->transform()->parent(), balloon->transform());
    EXPECT_EQ(model->transform()->localPosition(), Vector3::zero);
    EXPECT_EQ(model->transform()->localScale(), Vector3::one);
    // 6 units above the ball: five links, then the ball.
    EXPECT_EQ(Links(*balloon).size(), 5u);
    auto* ball = stage->GetComponentInChildren<HangTarget3D>();
    ASSERT_NE(ball, nullptr);
    EXPECT_TRUE(ball->IsHang());

    Frames(90);
    const float held = ball->transform()->position().y;
    EXPECT_NEAR(held, -3.0f, 0.15f);
    EXPECT_NEAR(balloon->transform()->position().y, 3.0f, 0.15f);

    stage->OnSlided();
    EXPECT_TRUE(balloon->IsActive());
    Frames(60);
    EXPECT_GT(ball->transform()->position().y, held + 0.2f);
    EXPECT_LT(ball->transform()->position().y, held + 2.0f);  // slowly
    // The ceiling stops it; the ball waits there, under the balloon, for the cut.
    Frames(300);
    EXPECT_LT(balloon->transform()->position().y, 6.5f);
    EXPECT_TRUE(ball->IsHang());
    EXPECT_NEAR(ball->transform()->position().x, 6.0f, 0.2f);
}
