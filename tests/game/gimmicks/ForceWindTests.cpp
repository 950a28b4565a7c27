/*
 * Tests a wind zone that keeps a list of the balloons inside its trigger and pushes them along its
 * own right axis. Listing and blowing are separate: bodies enter and leave the list through
 * trigger contact even while the zone is off, and the push runs between Active and FinishGimmick.
 * The bodies are built in the nested shape the zone searches, from collider up to model and then
 * rigid body. With gravity off, their velocity shows the wind alone.
 */
#include "../ropes/RopeTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "game/gimmicks/WindEffect.h"
#include "game/ropes/BalloonModel.h"

using engine::Vector3;

namespace {

// The zone multiplies its force by the step and the physics multiplies by it again, so this value
// enters the expected speed twice.
constexpr float kStep = 0.02f;

class ForceWind : public ropetest::RopeWorld {
protected:
    static void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine::Runtime::Get().Frame(kStep);
    }

    // Activating the object lets its trigger notice bodies, but nothing is blown until a test
    // calls Active on the component.
    static WindEffect* MakeZone(int32_t power, float turnDeg = 0.0f) {
        auto* go = engine::GameObject::Create("Wind");
        go->SetActive(false);
        go->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, turnDeg));
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        // Centred on the origin, the zone reaches 3 units along x and y. Bodies placed within 1.5
        // are well inside, and one at 20 is well outside.
        box->SetSize({6.0f, 6.0f, 4.0f});
        auto* wind = go->AddComponent<WindEffect>();
        wind->windPower = power;
        go->SetActive(true);
        return wind;
    }

    // body (rigid body) > model (BalloonModel, when a balloon) > skin (colliders).
    static engine::Rigidbody* MakeBody(const Vector3& pos, bool balloon, float mass = 2.0f, int colliders = 1,
                                       const char* skinTag = "StageObject") {
        auto* body = engine::GameObject::Create("Body");
        body->transform()->SetPosition(pos);
        auto* rb = body->AddComponent<engine::Rigidbody>();
        rb->SetMass(mass);
        rb->SetUseGravity(false);
        auto* model = engine::GameObject::Create("Model");
        model->transform()->SetParent(body->transform(), false);
        if (balloon) model->AddComponent<BalloonModel>();
        for (int i = 0; i < colliders; ++i) {
            auto* skin = engine::GameObject::Create("Skin");
            skin->SetTag(skinTag);
            skin->transform()->SetParent(model->transform(), false);
            // Extra colliders are stacked 0.4 apart, so they overlap and sit in the zone together.
            // This is what tests that one body is not listed twice.
            skin->transform()->SetLocalPosition({0.0f, 0.4f * static_cast<float>(i), 0.0f});
            skin->AddComponent<engine::SphereCollider>()->SetRadius(0.4f);
        }
        return rb;
    }
};

}  // namespace

TEST_F(ForceWind, BalloonIsListedWhileTheZoneIsOffAndBlownEveryStepOnceOn) {
    WindEffect* wind = MakeZone(500);
    engine::Rigidbody* rb = MakeBody(Vector3::zero, true, 2.0f, 2);
    Step(3);
    ASSERT_EQ(wind->targetList.size(), 1u) << "one entry per body, however many colliders it has";
    EXPECT_EQ(wind->targetList[0].rb.get(), rb);
    EXPECT_EQ(wind->targetList[0].id, rb->gameObject()->GetInstanceID());
    EXPECT_EQ(rb->velocity(), Vector3::zero) << "no push before the stage is live";

    wind->Active();
    // Force right × power × step on every step: Δv = power·step·step / mass.
    const float perStep = 500.0f * kStep * kStep / 2.0f;
    for (int k = 1; k <= 4; ++k) {
        Step();
        EXPECT_NEAR(rb->velocity().x, perStep * static_cast<float>(k), 1e-4f) << k;
        EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-5f);
    }
    wind->FinishGimmick();
    // Nothing slows the body, so an unchanged speed shows that the pushing has stopped.
    const float held = rb->velocity().x;
    Step(3);
    EXPECT_NEAR(rb->velocity().x, held, 1e-5f);
}

TEST_F(ForceWind, BlowsAlongTheZonesOwnRightAxis) {
    WindEffect* wind = MakeZone(1000, 90.0f);
    engine::Rigidbody* rb = MakeBody(Vector3::zero, true, 1.0f);
    wind->Active();
    // At power 1000 and mass 1 a push adds 0.4, so the first one already passes the limit of 0.1.
    // The other steps leave time for the balloon to be listed.
    Step(6);
    EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-4f);
    EXPECT_GT(rb->velocity().y, 0.1f) << "right turned a quarter counter-clockwise is up";
}

TEST_F(ForceWind, AnythingButABalloonIsIgnored) {
    WindEffect* wind = MakeZone(1000);
    // Switched on first, so a body listed by mistake would also show it by moving.
    wind->Active();
    engine::Rigidbody* ball = MakeBody({-1.5f, 0.0f, 0.0f}, false);
    // It has the balloon model and a body above it, and is refused for the tag on its skin.
    engine::Rigidbody* pinBalloon = MakeBody({1.5f, 0.0f, 0.0f}, true, 2.0f, 1, "Target");
    // A balloon model with nothing above it to push.
    auto* loose = engine::GameObject::Create("Loose");
    loose->AddComponent<BalloonModel>();
    auto* skin = engine::GameObject::Create("Skin");
    skin->transform()->SetParent(loose->transform(), false);
    // Within the zone but clear of the other two bodies, so it is missing from the list for its
    // structure and not for its place.
    skin->transform()->SetPosition({0.0f, 1.5f, 0.0f});
    skin->AddComponent<engine::SphereCollider>()->SetRadius(0.4f);
    Step(5);
    EXPECT_TRUE(wind->targetList.empty());
    EXPECT_EQ(ball->velocity(), Vector3::zero);
    EXPECT_EQ(pinBalloon->velocity(), Vector3::zero);
}

TEST_F(ForceWind, BalloonThatLeavesIsNoLongerBlown) {
    WindEffect* wind = MakeZone(500);
    engine::Rigidbody* rb = MakeBody(Vector3::zero, true);
    Step(2);
    ASSERT_EQ(wind->targetList.size(), 1u);
    rb->SetPosition({20.0f, 0.0f, 0.0f});
    // Leaving is noticed in a physics step, so the list is not yet correct right after the move.
    Step(2);
    EXPECT_TRUE(wind->targetList.empty());
    // The zone is turned on after the balloon has gone, so a leftover entry would push it from
    // afar.
    wind->Active();
    Step(3);
    EXPECT_EQ(rb->velocity(), Vector3::zero);
    rb->SetPosition(Vector3::zero);
    Step(2);
    EXPECT_EQ(wind->targetList.size(), 1u) << "and is listed again when it comes back";
}
