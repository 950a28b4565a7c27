/*
 * Checks what physics reports and does when things touch: enter, stay and exit messages, their
 * contact data, layer filtering, material combining, bouncing and coming to rest. Most tests place
 * objects, run steps and then read a MessageLog, whose entries read "receiver.Event:other", as in
 * "ball.Enter:floor"; counting them shows lost or repeated messages. Two behaviours destroy or
 * deactivate their own object from inside a callback, so bodies vanish while contacts are being
 * reported. Layer names are shared beyond one test, so the tests that set them reset them at the
 * end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Vector3.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsTestSupport.h"

using engine::Collider;
using engine::Collision;
using engine::ForceMode;
using engine::GameObject;
using engine::Physics;
using engine::PhysicMaterial;
using engine::PhysicMaterialCombine;
using engine::Rigidbody;
using engine::SphereCollider;
using engine::Vector3;
using physicstest::MessageLog;
using physicstest::PhysicsTest;

namespace {

class PhysicsContacts : public PhysicsTest {};

// Destroys its own object when it first touches something.
class SelfDestroyer : public engine::Behaviour {
public:
    int hits = 0;
    bool immediate = false;
    void OnCollisionEnter(const Collision&) override {
        // Counted first, because after DestroyImmediate this behaviour may no longer exist and its
        // members must not be touched.
        ++hits;
        if (immediate) engine::Object::DestroyImmediate(gameObject());
        else engine::Object::Destroy(gameObject());
    }
};

// Deactivates its object when it enters a trigger.
class Deactivator : public engine::Behaviour {
public:
    // The overlap still holds at this moment, so the body leaves the trigger without having moved
    // out of it.
    void OnTriggerEnter(Collider&) override { gameObject()->SetActive(false); }
};

}  // namespace

TEST_F(PhysicsContacts, RelativeVelocityIsTheImpactSpeedBeforeTheSolver) {
    for (float height : {1.0f, 3.0f, 6.0f}) {
        SCOPED_TRACE(height);
        // Removes the pin and ball of the pass before, which would otherwise stand in the same
        // place.
        engine::Runtime::Reset();
        // A pin (upright capsule) on a floor, and a ball dropped so that it
        // falls `height` before it touches the pin's top.
        Box("floor", {0, -0.5f, 0}, {10, 1, 10});
        GameObject* pin = Make("pin", {0, 1, 0});
        auto* capsule = pin->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.25f);
        capsule->SetHeight(2.0f);
        pin->AddComponent<Rigidbody>()->SetMass(0.5f);
        auto* pinLog = pin->AddComponent<MessageLog>();
        // The pin's top is at 2 and the ball's radius is 0.5, so its lowest point starts exactly
        // `height` above the pin.
        GameObject* ball = Ball("ball", {0, 2.0f + 0.5f + height, 0}, 0.5f);
        auto* ballLog = ball->AddComponent<MessageLog>();
        Body(ball)->SetMass(5.0f);
        // Ends at the first touch. The longest fall, 6 m, takes about 1.1 s or 56 steps of 0.02 s,
        // so the limit of 150 is only reached when no contact is reported.
        for (int i = 0; i < 150 && !ballLog->First("ball.Enter:pin"); ++i) Steps();
        const auto* hit = ballLog->First("ball.Enter:pin");
        ASSERT_NE(hit, nullptr);
        // Free fall gives sqrt(2gh), about 4.43 m/s for a height of 1. Speed grows by about 0.2
        // m/s in each step, so the touch can only be timed to within a step, and the 5 % tolerance
        // (0.22 there) leaves room for that.
        const float expected = std::sqrt(2.0f * 9.81f * height);
        // The other body's velocity minus ours: the pin rests, the ball falls.
        EXPECT_NEAR(hit->relativeVelocity.magnitude(), expected, 0.05f * expected);
        EXPECT_GT(hit->relativeVelocity.y, 0.0f);
        EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f) << "normals point from the other collider to the receiver";
        EXPECT_NEAR(hit->point.y, 2.0f, 0.05f);
        // The loop stops at the ball's message, so the pin must have received its own in that same
        // step. It describes the same impact with the signs turned round.
        const auto* seen = pinLog->First("pin.Enter:ball");
        ASSERT_NE(seen, nullptr);
        EXPECT_NEAR(seen->relativeVelocity.y, -hit->relativeVelocity.y, 1e-5f);
        EXPECT_NEAR(seen->normal.y, -1.0f, 1e-3f);
        EXPECT_EQ(ballLog->Count("ball.Enter:pin"), 1);
    }
}

TEST_F(PhysicsContacts, EnterStayExitFollowTheTouch) {
    Box("floor", {0, -0.5f, 0}, {10, 1, 10})->AddComponent<MessageLog>();
    GameObject* ball = Ball("ball", {0, 0.5f, 0});
    auto* log = ball->AddComponent<MessageLog>();
    // The ball starts out touching the floor, so the first step gives the Enter and the other 19
    // give one Stay each.
    Steps(20);
    EXPECT_EQ(log->Count("ball.Enter:floor"), 1);
    EXPECT_EQ(log->Count("ball.Stay:floor"), 19) << "every step after the first, without flicker";
    EXPECT_EQ(log->Count("ball.Exit:floor"), 0);
    // At 5 m/s, three steps lift the ball almost 0.3 m, clearly off the floor.
    Body(ball)->SetVelocity({0, 5, 0});
    Steps(3);
    EXPECT_EQ(log->Count("ball.Exit:floor"), 1);
    EXPECT_EQ(log->Count("ball.Enter:floor"), 1);
    auto* floorLog = engine::GameObject::Find("floor")->GetComponent<MessageLog>();
    EXPECT_EQ(floorLog->Count("floor.Enter:ball"), 1);
    EXPECT_EQ(floorLog->Count("floor.Exit:ball"), 1);
}

TEST_F(PhysicsContacts, ChildCollidersFormOneBodyAndMessagesReachBothObjects) {
    Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* root = Make("root", {0, 2, 0});
    root->AddComponent<Rigidbody>();
    auto* rootLog = root->AddComponent<MessageLog>();
    GameObject* model = Make("model", {0, 2, 0});
    // With true the world pose is kept, so the model stays at the root's position instead of being
    // moved by another 2 units.
    model->transform()->SetParent(root->transform(), true);
    model->AddComponent<SphereCollider>()->SetRadius(0.5f);
    auto* modelLog = model->AddComponent<MessageLog>();
    // Holds before any step has run: the collider belongs to the body of its ancestor as soon as
    // it is added.
    EXPECT_EQ(model->GetComponent<SphereCollider>()->attachedRigidbody(), Body(root));
    Steps(60);
    EXPECT_NEAR(root->transform()->position().y, 0.5f, 0.02f) << "the child's sphere carries the root";
    // The touching collider is the model's, yet the object that carries the body gets the message
    // too, once each.
    EXPECT_EQ(rootLog->Count("root.Enter:floor"), 1);
    EXPECT_EQ(modelLog->Count("model.Enter:floor"), 1);
}

TEST_F(PhysicsContacts, CollidersAddedOrDisabledAtRunTimeChangeTheCompound) {
    Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* root = Make("root", {0, 0.5f, 0});
    root->AddComponent<SphereCollider>()->SetRadius(0.5f);
    root->AddComponent<Rigidbody>();
    Steps(20);
    // The foot's lowest point is at -0.3 - 0.5 = -0.8 while the root is at 0.5. Standing on it
    // therefore puts the root at 0.5 + 0.8 = 1.3.
    GameObject* foot = Make("foot", {0, -0.3f, 0});
    foot->transform()->SetParent(root->transform(), true);
    foot->AddComponent<SphereCollider>()->SetRadius(0.5f);
    Steps(60);
    // Standing on the new foot now (it was pushed out of the floor).
    EXPECT_NEAR(root->transform()->position().y, 1.3f, 0.02f);
    // Without the foot, the root drops the 0.8 back onto its own sphere.
    foot->GetComponent<SphereCollider>()->SetEnabled(false);
    Steps(60);
    EXPECT_NEAR(root->transform()->position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsContacts, TriggersReportEnterAndExitOnceWithTheOtherCollider) {
    GameObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2});
    zone->SetTag("Target");
    zone->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<MessageLog>();
    GameObject* ball = Ball("ball", {0, 3, 0}, 0.25f);
    ball->SetTag("Player");
    auto* ballLog = ball->AddComponent<MessageLog>();
    struct TagCheck : engine::Behaviour {
        std::string tags;
        // Appends instead of assigning, so a second Enter would show as "Target;Target;".
        void OnTriggerEnter(Collider& other) override { tags += other.tag() + ";"; }
    };
    auto* check = ball->AddComponent<TagCheck>();
    Steps(100);  // falls through the zone and on
    EXPECT_EQ(zoneLog->Count("zone.TriggerEnter:ball"), 1);
    EXPECT_EQ(zoneLog->Count("zone.TriggerExit:ball"), 1);
    // The overlap lasts from a centre height of 1.25 down to -1.25, about a third of a second at
    // that speed, so the lower limit of 3 is a loose one.
    EXPECT_GE(zoneLog->Count("zone.TriggerStay:ball"), 3);
    EXPECT_EQ(ballLog->Count("ball.TriggerEnter:zone"), 1);
    EXPECT_EQ(ballLog->Count("ball.TriggerExit:zone"), 1);
    EXPECT_EQ(check->tags, "Target;");
    EXPECT_LT(ball->transform()->position().y, -3.0f) << "triggers do not stop bodies";
}

TEST_F(PhysicsContacts, StaticTriggersSeeKinematicBodiesButNotStaticColliders) {
    GameObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2});
    zone->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<MessageLog>();
    Box("wall", {0.5f, 0, 0}, {1, 1, 1});  // static, overlapping: never reported
    GameObject* mover = Ball("mover", {5, 0, 0});
    // A kinematic body does not fall, so it moves only by the MovePosition calls below.
    Body(mover)->SetIsKinematic(true);
    Steps(2);
    // Goes from x = 4.5 to 0 in strides of 0.5. The zone ends at 1 and the ball's radius is 0.5,
    // so they meet at about 1.5 and then stay overlapped to the end, which must still give a
    // single Enter.
    for (int i = 1; i <= 10; ++i) {
        Body(mover)->MovePosition({5.0f - 0.5f * i, 0, 0});
        Steps();
    }
    EXPECT_EQ(zoneLog->Count("zone.TriggerEnter:mover"), 1);
    EXPECT_EQ(zoneLog->Count("zone.TriggerEnter:wall"), 0);
}

TEST_F(PhysicsContacts, TriggerFlagSetAtRunTimeTakesEffectAtOnce) {
    Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* ball = Ball("ball", {0, 0.5f, 0});
    Steps(10);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
    // The ball is at rest on the floor here, so the contact that carries it has to be dropped too.
    // The 30 steps that follow are 0.6 s of free fall, about 1.8 m, from 0.5 to about -1.3.
    ball->GetComponent<SphereCollider>()->SetIsTrigger(true);
    Steps(30);
    EXPECT_LT(ball->transform()->position().y, -1.0f);
}

TEST_F(PhysicsContacts, DeactivatingInsideATriggerSendsNoExit) {
    GameObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2});
    zone->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<MessageLog>();
    GameObject* ball = Ball("ball", {0, 1.5f, 0}, 0.25f);
    ball->AddComponent<Deactivator>();
    Steps(30);
    EXPECT_EQ(zoneLog->Count("zone.TriggerEnter:ball"), 1);
    EXPECT_FALSE(ball->activeSelf());
    EXPECT_EQ(zoneLog->Count("zone.TriggerExit:ball"), 0);
    // The ball is still inside the zone, so the next step finds the overlap anew. The Deactivator
    // then switches it off again.
    ball->SetActive(true);
    Steps();
    EXPECT_EQ(zoneLog->Count("zone.TriggerEnter:ball"), 2) << "re-entering counts again";
}

TEST_F(PhysicsContacts, DestroyingABodyInsideItsOwnCallbackIsSafe) {
    // Runs once with the deferred Destroy and once with DestroyImmediate, which removes the body
    // while its contact is being reported.
    for (bool immediate : {false, true}) {
        engine::Runtime::Reset();
        Box("floor", {0, -0.5f, 0}, {10, 1, 10})->AddComponent<MessageLog>();
        GameObject* a = Ball("a", {0, 0.6f, 0});
        // Starts with a gap of 0.2 above `a`, which has only 0.1 to fall and so reaches the floor.
        GameObject* b = Ball("b", {0, 1.8f, 0});
        auto* da = a->AddComponent<SelfDestroyer>();
        da->immediate = immediate;
        b->AddComponent<MessageLog>();
        // Turns empty when the object is destroyed, so the test can ask about `a` without touching
        // a dead pointer.
        engine::Ref<GameObject> refA(a);
        Steps(20);
        EXPECT_FALSE(refA);
        Steps(60);
        EXPECT_NEAR(b->transform()->position().y, 0.5f, 0.05f) << "b lands where a was";
    }
}

TEST_F(PhysicsContacts, LayerMatrixKeepsIgnoredLayersApart) {
    engine::LayerMask::SetLayerName(8, "Rope");
    engine::LayerMask::SetLayerName(9, "Block");
    GameObject* floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    floor->SetLayer(9);
    GameObject* ball = Ball("ball", {0, 0.5f, 0});
    ball->SetLayer(8);
    Physics::IgnoreLayerCollision(8, 9);
    // Set as (8, 9) and read as (9, 8): the matrix has no order within a pair.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    Steps(30);
    EXPECT_LT(ball->transform()->position().y, -1.0f);
    // Moved to a layer that collides, it stops on the next floor.
    Box("lower", {0, -20.5f, 0}, {10, 1, 10})->SetLayer(9);
    // The layer changes while the ball is falling, and the body must follow the new layer from
    // then on. The lower floor's top is at -20, so the ball rests at -19.5.
    ball->SetLayer(0);
    Steps(200);
    EXPECT_NEAR(ball->transform()->position().y, -19.5f, 0.05f);
    // The names would otherwise still be set for the tests that run after this one.
    engine::LayerMask::ResetNames();
}

TEST_F(PhysicsContacts, ProjectSettingsFillTheLayerMatrix) {
    engine::LayerMask::SetLayerName(8, "Rope");
    engine::LayerMask::SetLayerName(12, "TransparentToRope");
    std::vector<std::string> errors;
    // Layers may be given by name or by number, and a layer may be paired with itself. Pairs that
    // are not listed keep colliding, as the checks on (12, 12) and (0, 8) show.
    auto settings = nlohmann::json::parse(R"({"layers": {"8": "Rope"},
        "layerCollisionMatrix": {"ignore": [["Rope", "Rope"], ["Rope", 12]]}})");
    EXPECT_TRUE(Physics::ApplyProjectSettings(settings, errors));
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 8));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(12, 8));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(12, 12));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 8));
    // Read once at start-up, the matrix holds for every runtime after it.
    engine::Runtime::Reset();
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(12, 8));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(12, 12));

    // All three faults are reported in one pass instead of stopping at the first. The list is
    // still empty from the good settings, so the indices below start at 0.
    auto bad = nlohmann::json::parse(R"({"layerCollisionMatrix": {"ignore": [["Rope", "Nowhere"], [1]], "x": 1}})");
    EXPECT_FALSE(Physics::ApplyProjectSettings(bad, errors));
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "layerCollisionMatrix.ignore[0][1]: expected a layer name of the project settings or a number 0..31");
    EXPECT_EQ(errors[1], "layerCollisionMatrix.ignore[1]: expected [layer, layer]");
    EXPECT_EQ(errors[2], "layerCollisionMatrix.x: unknown setting");
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 8)) << "a broken section changes nothing";
    engine::LayerMask::ResetNames();
}

TEST_F(PhysicsContacts, MaterialsCombineAsGameProgrammersExpect) {
    struct Case {
        float a;
        PhysicMaterialCombine ma;
        float b;
        PhysicMaterialCombine mb;
        float expected;
    };
    using C = PhysicMaterialCombine;
    // When the two rules differ, the stronger one decides for both: Average gives way to Minimum,
    // Minimum to Multiply and Multiply to Maximum. For 0.2 with Minimum and 0.6 with Multiply the
    // result is 0.2 * 0.6 = 0.12.
    const Case cases[] = {
        {0.2f, C::Average, 0.6f, C::Average, 0.4f},  {0.2f, C::Minimum, 0.6f, C::Average, 0.2f},
        {0.2f, C::Minimum, 0.6f, C::Multiply, 0.12f}, {0.2f, C::Maximum, 0.6f, C::Multiply, 0.6f},
        {0.2f, C::Average, 0.6f, C::Maximum, 0.6f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(PhysicMaterial::Combine(c.a, c.ma, c.b, c.mb), c.expected, 1e-6f);
        // The same pair the other way round, since the result must not depend on which collider
        // comes first.
        EXPECT_NEAR(PhysicMaterial::Combine(c.b, c.mb, c.a, c.ma), c.expected, 1e-6f);
    }
}

TEST_F(PhysicsContacts, BouncinessComesFromBothMaterials) {
    // Static, so the material outlives the collider that points to it, which is only torn down
    // after the test body has ended.
    static PhysicMaterial bouncy(0.6f, 1.0f);
    // Maximum lets the ball's 1.0 count in full, where an average with a less bouncy floor would
    // lower it.
    bouncy.bounceCombine = PhysicMaterialCombine::Maximum;
    Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* ball = Ball("ball", {0, 5.5f, 0});
    ball->GetComponent<SphereCollider>()->SetSharedMaterial(&bouncy);
    float lowest = 10, highestAfter = 0;
    bool bounced = false;
    // Falling 5 m takes about 1 s and climbing back as long again, so 120 steps (2.4 s) include
    // the top of the first bounce. The first upward velocity separates the two halves: the lowest
    // point is taken before it, the highest after.
    for (int i = 0; i < 120; ++i) {
        Steps();
        const float y = ball->transform()->position().y;
        if (Body(ball)->velocity().y > 0.0f) bounced = true;
        if (!bounced) lowest = std::min(lowest, y);
        else highestAfter = std::max(highestAfter, y);
    }
    EXPECT_TRUE(bounced);
    EXPECT_NEAR(highestAfter, 5.5f, 0.3f) << "a perfectly bouncy ball climbs back";
    // At the touch the centre should be at 0.5, so this allows the ball to sink less than 0.2 into
    // the floor.
    EXPECT_GT(lowest, 0.3f);
}

TEST_F(PhysicsContacts, NonBouncyBallsStop) {
    Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* ball = Ball("ball", {0, 5.5f, 0});
    // The fall takes about 1 s of these 2.4 s; the rest is time to settle. With no material set,
    // the ball must not keep bouncing.
    Steps(120);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
    EXPECT_LT(Body(ball)->velocity().magnitude(), 0.05f);
}
