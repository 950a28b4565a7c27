/*
 * Checks a spinning air zone that hangs the first stage body to enter it on its own rope, and a
 * bounce block that squashes when a stage body lands on it. Most scenes run real physics in steps
 * of 0.02 s until bodies meet the trigger or the block; some messages are delivered by hand to
 * test repeated or empty hits. The zone gives up its collider, renderer and spin after a catch,
 * while the block can be hit again and starts over from its resting scale.
 */
#include "../ropes/RopeTestSupport.h"

#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "game/gimmicks/AirRange.h"
#include "game/gimmicks/BounceBlock.h"
#include "game/ropes/AirRope.h"

using engine::Vector3;

namespace {

constexpr float kStep = 0.02f;

class ForceCatch : public ropetest::RopeWorld {
protected:
    static void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine::Runtime::Get().Frame(kStep);
    }

    // A spinning zone at pos with its air rope hooked at the centre.
    AirRange* MakeZone(const Vector3& pos) {
        auto* go = engine::GameObject::Create("AirRange");
        // Inactive until the rope reference is set, since the zone needs its rope once it is
        // running.
        go->SetActive(false);
        go->transform()->SetPosition(pos);
        go->AddComponent<engine::SphereCollider>()->SetRadius(1.5f);
        go->GetComponent<engine::SphereCollider>()->SetIsTrigger(true);
        go->AddComponent<engine::MeshFilter>()->SetPrimitive(engine::PrimitiveType::Sphere);
        go->AddComponent<engine::MeshRenderer>();
        auto* zone = go->AddComponent<AirRange>();
        rope_ = MakeRope<AirRope>(pos + Vector3{0.0f, 4.0f, 0.0f}, nullptr);
        // The rope starts with nothing on it; the body that the zone catches is what it will
        // carry.
        rope_->hangTargetTrans.Reset(nullptr);
        zone->myRope.Reset(rope_);
        go->SetActive(true);
        return zone;
    }

    // Set by MakeZone and null before that; the tests use it to count the links of the rope.
    AirRope* rope_ = nullptr;
};

}  // namespace

TEST_F(ForceCatch, ZoneTurnsSlowlyUntilItCatches) {
    AirRange* zone = MakeZone({0.0f, 0.0f, 0.0f});
    Step(50);  // one second
    // One second has passed, so the angle in degrees equals the spin speed per second.
    EXPECT_NEAR(zone->transform()->eulerAngles().z, AirRange::kSpinSpeed, 0.5f);
}

TEST_F(ForceCatch, FirstStageBodyIsHungOnTheZonesRopeKeepingItsMotion) {
    AirRange* zone = MakeZone({0.0f, 0.0f, 0.0f});
    // Something that is not a stage body passes first and is let through.
    auto* rock = engine::GameObject::Create("Rock");
    rock->transform()->SetPosition({0.0f, 3.0f, 0.0f});
    rock->AddComponent<engine::SphereCollider>()->SetRadius(0.4f);
    rock->AddComponent<engine::Rigidbody>();
    Step(40);
    ASSERT_FALSE(zone->HasCaught());
    // The trigger must still be on after the rock, otherwise the real body below would fall
    // through uncaught.
    EXPECT_TRUE(zone->GetComponent<engine::SphereCollider>()->enabled());

    HangTarget3D* body = MakeBody({0.0f, 4.0f, 0.0f});
    body->MyRb()->SetVelocity({3.0f, -6.0f, 0.0f});
    float speedAtCatch = 0.0f;
    // The speed is stored before each step, so when the loop ends it holds the value from just
    // before the catch. The cap of 60 steps makes a missed catch fail at the assertion below
    // instead of looping forever.
    for (int i = 0; i < 60 && !zone->HasCaught(); ++i) {
        speedAtCatch = body->MyRb()->velocity().magnitude();
        Step();
    }
    ASSERT_TRUE(zone->HasCaught());
    EXPECT_TRUE(body->IsHang());
    EXPECT_FALSE(Links(*rope_).empty());
    // Half is a loose bound: the rope may take away part of the motion, but a body stopped dead
    // would fail.
    EXPECT_GT(body->MyRb()->velocity().magnitude(), 0.5f * speedAtCatch) << "caught without being stopped";
    EXPECT_FALSE(zone->GetComponent<engine::SphereCollider>()->enabled());
    EXPECT_FALSE(zone->GetComponent<engine::MeshRenderer>()->enabled());
    const float angle = zone->transform()->eulerAngles().z;
    // Half a second is plenty for a zone still turning to show a different angle.
    Step(25);
    EXPECT_NEAR(zone->transform()->eulerAngles().z, angle, 1e-4f) << "the swirl stops";
}

TEST_F(ForceCatch, ZoneCatchesOnlyOnce) {
    AirRange* zone = MakeZone({0.0f, 0.0f, 0.0f});
    HangTarget3D* first = MakeBody({0.0f, 0.0f, 0.0f});
    Step(2);
    ASSERT_TRUE(first->IsHang());
    const size_t links = Links(*rope_).size();
    // The second body sits in the same place, but the zone's collider is off after the catch, so
    // physics would send no message. The handler is therefore called by hand with the collider of
    // the body's "Model" child.
    HangTarget3D* second = MakeBody({0.0f, 0.0f, 0.0f});
    // Even a message already on its way does not rebuild the rope.
    zone->OnTriggerEnter(*second->transform()->Find("Model")->gameObject()->GetComponent<engine::SphereCollider>());
    Step(2);
    EXPECT_FALSE(second->IsHang());
    EXPECT_TRUE(first->IsHang());
    // An unchanged number of links shows that the rope was not built anew for the second body.
    EXPECT_EQ(Links(*rope_).size(), links);
}

TEST_F(ForceCatch, BounceBlockSquashesWhenAStageBodyHitsIt) {
    struct Case {
        const char* tag;
        bool squashes;
    };
    for (Case c : {Case{"StageObject", true}, Case{"Target", false}}) {
        SCOPED_TRACE(c.tag);
        engine::Runtime::Reset();
        auto* go = engine::GameObject::Create("Bounce");
        go->SetActive(false);
        go->transform()->SetLocalScale({4.0f, 1.0f, 2.0f});
        go->AddComponent<engine::BoxCollider>();
        auto* block = go->AddComponent<BounceBlock>();
        // A curve that ends at 1 leaves the block at full squash, so the peak can be compared
        // exactly: x goes from 4 to 3.7, y from 1 to 1.3, and z stays at 2.
        block->scaleCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        go->SetActive(true);
        auto* ball = engine::GameObject::Create("Ball");
        ball->SetTag(c.tag);
        ball->transform()->SetPosition({0.0f, 1.5f, 0.0f});
        ball->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        ball->AddComponent<engine::Rigidbody>();
        // Starting from the resting scale means that a block that never squashes ends with peak
        // equal to initScale, which is what the "Target" case expects.
        Vector3 peak = go->transform()->localScale();
        for (int i = 0; i < 60; ++i) {
            Step();
            // The peak is followed by y, the axis that grows; x shrinks at the same moment, so the
            // whole scale is copied.
            if (go->transform()->localScale().y > peak.y) peak = go->transform()->localScale();
        }
        EXPECT_EQ(block->initScale, Vector3(4.0f, 1.0f, 2.0f));
        if (c.squashes) {
            EXPECT_NEAR(peak.x, 3.7f, 1e-4f);
            EXPECT_NEAR(peak.y, 1.3f, 1e-4f);
            EXPECT_NEAR(peak.z, 2.0f, 1e-4f);
        } else {
            EXPECT_EQ(peak, block->initScale);
        }
    }
}

TEST_F(ForceCatch, BounceSquashFollowsTheCurveAndRestartsFromRest) {
    auto* go = engine::GameObject::Create("Bounce");
    go->SetActive(false);
    go->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
    auto* block = go->AddComponent<BounceBlock>();
    // Out and back: the squash ends where it started.
    block->scaleCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.0f);
    // The middle key turns the flat line into a rise to 1 and a fall back to 0.
    block->scaleCurve.AddKey(0.5f, 1.0f);
    go->SetActive(true);
    // Lets the block start, so that its resting scale is recorded before the first hit.
    Step();
    engine::Collision hit(nullptr, nullptr, Vector3::zero, Vector3::zero, {});
    auto* ball = engine::GameObject::Create("Ball");
    ball->SetTag("StageObject");
    auto* collider = ball->AddComponent<engine::SphereCollider>();
    auto* rb = ball->AddComponent<engine::Rigidbody>();
    const engine::Collision contact(collider, rb, Vector3::zero, Vector3::zero, {});
    block->OnCollisionEnter(contact);
    // Three steps leave the squash half done, which the second hit needs in order to interrupt it.
    Step(3);
    block->OnCollisionEnter(contact);  // hit again mid-squash: it starts over from rest
    Vector3 peak = go->transform()->localScale();
    for (int i = 0; i < 15; ++i) {
        Step();
        if (go->transform()->localScale().y > peak.y) peak = go->transform()->localScale();
    }
    // A restart from rest peaks at 2 − 0.3 = 1.7 and 2 + 0.3 = 2.3. Starting from the
    // half-squashed scale would overshoot these and miss the return to 2. The tolerance allows for
    // steps that fall beside the exact peak.
    EXPECT_NEAR(peak.x, 1.7f, 0.02f);
    EXPECT_NEAR(peak.y, 2.3f, 0.02f);
    EXPECT_NEAR(go->transform()->localScale().x, 2.0f, 1e-3f);
    EXPECT_NEAR(go->transform()->localScale().y, 2.0f, 1e-3f);
    block->OnCollisionEnter(hit);  // a message without an object does nothing
    Step(5);
    EXPECT_NEAR(go->transform()->localScale().y, 2.0f, 1e-3f);
}
