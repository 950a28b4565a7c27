/*
 * Checks what breaks explosive boxes, wooden boxes and baskets, and what happens to the pins,
 * bodies and ropes around them. Collisions and trigger messages are mostly built by hand and
 * passed straight to the handlers, so impact speed, tag and position are exact and no physics step
 * is needed to produce a contact. Flags and broken states are read right after the call, while the
 * motion that follows from a push is read after a few frames. Two fixtures share the builders: the
 * wooden box fixture extends the explosive one and reuses its hitters.
 */
#include "../ropes/RopeTestSupport.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Resources.h"
#include "engine/core/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "game/gimmicks/Box.h"
#include "game/gimmicks/ExplosionBox.h"
#include "game/gimmicks/WoodenBasket.h"
#include "game/gimmicks/WoodenBox.h"
#include "game/gimmicks/WoodenBoxArea.h"
#include "game/ropes/StopJudgement.h"
#include "game/stages/BaseTarget.h"
#include "game/stages/TargetModel.h"

using engine::Vector3;

namespace {

// A pin that only records how it was knocked.
class RecordingPin : public BaseTarget {
public:
    // Counts each call but keeps just the last arguments. Both the pin and its model carry the
    // "Target" tag, so a count of exactly one also shows that one explosion does not knock the
    // same pin twice.
    void Knock(const Vector3& direction, float power) override {
        ++knocks;
        lastDirection = direction;
        lastPower = power;
    }
    int knocks = 0;
    Vector3 lastDirection;
    float lastPower = 0.0f;
};

// Static builders for the scene around an explosion. The tests create the pins and bodies first
// and the explosive box after them.
class Breakables : public ropetest::RopeWorld {
protected:
    // A pin laid out as the pin template: a tagged body and a model child
    // on the "Target" layer holding the collider and the TargetModel.
    static RecordingPin* MakePin(const Vector3& pos) {
        auto* go = engine::GameObject::Create("Pin");
        go->SetTag("Target");
        go->transform()->SetPosition(pos);
        auto* pin = go->AddComponent<RecordingPin>();
        auto* model = engine::GameObject::Create("Model");
        model->SetTag("Target");
        model->SetLayer(13);
        model->transform()->SetParent(go->transform(), false);
        model->AddComponent<engine::CapsuleCollider>()->SetRadius(0.2f);
        model->AddComponent<TargetModel>();
        return pin;
    }

    // The box stays inactive until its position, collider and optional body are in place, so its
    // start-up code sees the finished object. Without a body, the relative velocity of the contact
    // is the sole source of impact speed; with one, the box can also have a speed of its own.
    static ExplosionBox* MakeExplosionBox(const Vector3& pos, bool withBody = false) {
        auto* go = engine::GameObject::Create("ExplosionBox");
        go->SetActive(false);
        go->transform()->SetPosition(pos);
        go->AddComponent<engine::BoxCollider>();
        if (withBody) go->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        auto* box = go->AddComponent<ExplosionBox>();
        go->SetActive(true);
        return box;
    }

    // The other side of a contact: a collider on an object tagged tag.
    static engine::Collider* Hitter(const char* tag, const Vector3& pos = {0.0f, 10.0f, 0.0f}) {
        auto* go = engine::GameObject::Create(tag);
        go->SetTag(tag);
        go->transform()->SetPosition(pos);
        // Hit reads this body through the collider's attachedRigidbody. Gravity is off so that the
        // hitter stays where it was put while frames run.
        go->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        return go->AddComponent<engine::SphereCollider>();
    }

    // Builds the contact as the handler receives it. The last two arguments stay zero and empty,
    // so a handler has to decide from the other collider, its body and the relative velocity.
    static engine::Collision Hit(engine::Collider* other, const Vector3& relativeVelocity) {
        return engine::Collision(other, other->attachedRigidbody(), relativeVelocity, Vector3::zero, {});
    }
};

}  // namespace

TEST_F(Breakables, ExplosiveBoxBlowsUpFromAnImpactOfTwo) {
    struct Case {
        const char* tag;
        float speed;
        bool explodes;
    };
    // The limit of 2 is inclusive: 1.9 leaves the box whole and 2.0 sets it off. Stage objects and
    // targets both count, while a block does nothing even at 9.
    const Case cases[] = {
        {"StageObject", 1.9f, false}, {"StageObject", 2.0f, true}, {"Target", 2.0f, true}, {"Block", 9.0f, false},
    };
    for (const Case& c : cases) {
        ExplosionBox* box = MakeExplosionBox({0.0f, 0.0f, 0.0f});
        box->OnCollisionEnter(Hit(Hitter(c.tag), {0.0f, -c.speed, 0.0f}));
        EXPECT_EQ(box->IsExploded(), c.explodes) << c.tag << " at " << c.speed;
        // An exploded box switches its own object off within the same call, so the active flag
        // must be the opposite of the exploded one.
        EXPECT_EQ(box->gameObject()->activeSelf(), !c.explodes) << c.tag << " at " << c.speed;
        // Removed at once so that the box of one case is not still standing at the origin in the
        // next.
        engine::Object::DestroyImmediate(box->gameObject());
    }
}

TEST_F(Breakables, AMovingBoxCountsItsOwnSpeed) {
    ExplosionBox* box = MakeExplosionBox({0.0f, 0.0f, 0.0f}, true);
    // The contact alone brings 0.5, under the limit of 2, so the box can go off here just because
    // its own 2.5 is counted too.
    box->GetComponent<engine::Rigidbody>()->SetVelocity({0.0f, -2.5f, 0.0f});
    box->OnCollisionEnter(Hit(Hitter("StageObject"), {0.0f, 0.5f, 0.0f}));
    EXPECT_TRUE(box->IsExploded());
}

TEST_F(Breakables, PinsWithinHalfTheRadiusAreKnockedHarderFartherOut) {
    RecordingPin* near = MakePin({0.5f, 0.0f, 0.0f});
    RecordingPin* mid = MakePin({0.0f, -2.0f, 0.0f});
    RecordingPin* far = MakePin({3.0f, 0.0f, 0.0f});
    ExplosionBox* box = MakeExplosionBox({0.0f, 0.0f, 0.0f});
    // The power factor is the distance over a radius of 5: 0.5 / 5 = 0.1 for the near pin and 2 /
    // 5 = 0.4 for the middle one. Pins are taken up to half that radius, 2.5, so the pin at 3 is
    // left out and two remain.
    ASSERT_EQ(box->GetAroundTargets().size(), 2u);

    box->OnCollisionEnter(Hit(Hitter("StageObject", {0.0f, 0.9f, 0.0f}), {0.0f, -3.0f, 0.0f}));
    EXPECT_EQ(near->knocks, 1);
    EXPECT_NEAR(near->lastPower, 17.0f, 1e-4f);  // Lerp(15, 35, 0.1)
    EXPECT_EQ(mid->knocks, 1);
    EXPECT_NEAR(mid->lastPower, 23.0f, 1e-4f);  // Lerp(15, 35, 0.4)
    // The offset is passed as it is, not normalised.
    EXPECT_NEAR(mid->lastDirection.y, -2.0f, 1e-5f);
    EXPECT_NEAR(mid->lastDirection.magnitude(), 2.0f, 1e-5f);
    EXPECT_EQ(far->knocks, 0);
}

TEST_F(Breakables, ARealPinIsThrownByTheExplosion) {
    engine::GameObject* pinTemplate = engine::Resources::LoadTemplate("pins/BasePin");
    ASSERT_NE(pinTemplate, nullptr);
    engine::GameObject* pinGo = engine::Object::Instantiate(pinTemplate);
    pinGo->transform()->SetPosition({1.0f, 0.0f, 0.0f});
    // Gives the pin copied from the template a frame to start before the explosion reaches it.
    Frames(1);
    ExplosionBox* box = MakeExplosionBox({-0.5f, 0.0f, 0.0f});
    box->OnCollisionEnter(Hit(Hitter("StageObject"), {0.0f, -3.0f, 0.0f}));
    Frames(2);
    // The pin stands 1.5 to the right of the box, so it has to fly towards +x. The low bound
    // checks the direction and that a real push arrived, not the exact power.
    EXPECT_GT(pinGo->GetComponent<engine::Rigidbody>()->velocity().x, 1.0f);
}

TEST_F(Breakables, PushedBoxMovesAndNeverGetsAStopJudgement) {
    auto* go = engine::GameObject::Create("Box");
    go->SetActive(false);
    // A distance of 1.5 over the radius of 5 gives the factor 0.3 and the power 15 + 0.3 × 20 =
    // 21. Since the offset is not normalised, the expected speed is 1.5 × 21 = 31.5.
    go->transform()->SetPosition({1.5f, 0.0f, 0.0f});
    go->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    auto* shape = engine::GameObject::Create("Shape");
    shape->SetLayer(10);
    // The collider sits on a child while the body and the Box sit on the parent, so the search
    // around the bomb has to get from the collider it meets to the stage object above it.
    shape->transform()->SetParent(go->transform(), false);
    shape->AddComponent<engine::BoxCollider>();
    go->AddComponent<Box>();
    go->SetActive(true);

    ExplosionBox* bomb = MakeExplosionBox({0.0f, 0.0f, 0.0f});
    // Switched on although no StopJudgement is expected: this shows that a Box does not take one
    // even when the bomb hands them out.
    bomb->giveStopJudgementOnExplodedStageObj = true;
    ASSERT_EQ(bomb->GetAroundStageObjects().size(), 1u);
    // The hitter is placed 5 below, outside the reach of 2.5, so it does not join the objects
    // being pushed.
    bomb->OnCollisionEnter(Hit(Hitter("Target", {0.0f, -5.0f, 0.0f}), {0.0f, 4.0f, 0.0f}));
    Frames(2);  // the push acts at the next physics step
    // (1.5, 0, 0) × Lerp(15, 35, 0.3) as a velocity change.
    EXPECT_NEAR(go->GetComponent<engine::Rigidbody>()->velocity().x, 31.5f, 0.5f);
    EXPECT_EQ(go->GetComponent<StopJudgement>(), nullptr);
}

TEST_F(Breakables, PushedHangingBodyFollowsTheStopJudgementSettings) {
    HangTarget3D* body = MakeBody({0.0f, 2.0f, 0.0f});
    body->MyRb()->SetUseGravity(false);
    ExplosionBox* bomb = MakeExplosionBox({0.0f, 0.0f, 0.0f});
    bomb->giveStopJudgementOnExplodedStageObj = true;
    bomb->OnCollisionEnter(Hit(Hitter("StageObject", {0.0f, -5.0f, 0.0f}), {0.0f, 4.0f, 0.0f}));
    Frames(2);
    // The body is 2 above the bomb, so the factor is 2 / 5 = 0.4 and the power 23; times the
    // offset of 2 that makes 46.
    EXPECT_NEAR(body->MyRb()->velocity().y, 2.0f * 23.0f, 0.5f);
    // Same setting as for the plain box, opposite result: a hanging body does take the stop
    // judgement.
    EXPECT_TRUE(body->HasStopJudgement());
}

TEST_F(Breakables, HungExplosiveBoxLetsGoOfBothRopes) {
    HangTarget3D* body = MakeBody({0.0f, 0.0f, 0.0f});
    // Switched off while the ExplosionBox is added, so that the box starts on an object that
    // already has its HangTarget3D and body.
    body->gameObject()->SetActive(false);
    auto* bomb = body->gameObject()->AddComponent<ExplosionBox>();
    body->gameObject()->SetActive(true);
    Rope3D* left = MakeRope({-3.0f, 5.0f, 0.0f}, body->transform());
    Rope3D* right = MakeRope({3.0f, 5.0f, 0.0f}, body->transform());
    left->CreateNode();
    right->CreateNode();
    Frames(3);
    ASSERT_EQ(body->JointList().size(), 2u);
    // Taken before the explosion, as the later check compares the rope with its own earlier
    // length.
    const size_t leftLinks = Links(*left).size();

    bomb->OnCollisionEnter(Hit(Hitter("Target", {0.0f, -3.0f, 0.0f}), {0.0f, 5.0f, 0.0f}));
    // The joints must be gone as soon as the handler returns, before another frame runs; the ropes
    // themselves are looked at two frames later.
    EXPECT_TRUE(body->JointList().empty());
    EXPECT_FALSE(body->gameObject()->activeSelf());
    Frames(2);
    // Each rope is cut at its last link and keeps its upper part.
    EXPECT_GT(Links(*left).size(), 0u);
    EXPECT_LE(Links(*left).size(), leftLinks);
    EXPECT_GT(Links(*right).size(), 0u);
}

namespace {

class WoodenBoxes : public Breakables {
protected:
    // A box with two pieces, each with its own collider.
    template <class T = WoodenBox>
    static T* MakeWoodenBox(const Vector3& pos) {
        // The type parameter lets the same build serve the basket. The box component goes on last,
        // with the object still inactive, so the body and both pieces exist when it starts.
        auto* go = engine::GameObject::Create("WoodenBox");
        go->SetActive(false);
        go->transform()->SetPosition(pos);
        go->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        // The left piece becomes child 0 and the right one child 1. The scatter test relies on
        // this order when it expects the first to fly left and the second right.
        for (float x : {-0.3f, 0.3f}) {
            auto* piece = engine::GameObject::Create("Piece");
            piece->transform()->SetParent(go->transform(), false);
            piece->transform()->SetLocalPosition({x, 0.0f, 0.0f});
            piece->transform()->SetLocalScale({0.5f, 1.0f, 1.0f});
            piece->AddComponent<engine::BoxCollider>();
        }
        T* box = go->AddComponent<T>();
        go->SetActive(true);
        return box;
    }
};

}  // namespace

TEST_F(WoodenBoxes, BreaksFromBreakPowerUpOnlyForABall) {
    struct Case {
        const char* tag;
        bool withBody;
        float speed;
        bool breaks;
    };
    // Three conditions must hold together: the "StageObject" tag, an attached body and a speed of
    // at least 2. The last two rows each drop one of them at speed 5, so speed cannot be what
    // saves the box.
    const Case cases[] = {
        {"StageObject", true, 1.99f, false}, {"StageObject", true, 2.0f, true}, {"StageObject", true, 5.0f, true},
        {"Target", true, 5.0f, false},       {"StageObject", false, 5.0f, false},
    };
    for (const Case& c : cases) {
        WoodenBox* box = MakeWoodenBox({0.0f, 0.0f, 0.0f});
        engine::Collider* other = Hitter(c.tag);
        // Immediate destruction matters here, because attachedRigidbody is read again on the next
        // line and must already be null when the collision is built.
        if (!c.withBody) engine::Object::DestroyImmediate(other->attachedRigidbody());
        box->OnCollisionEnter(engine::Collision(other, other->attachedRigidbody(), {c.speed, 0.0f, 0.0f},
                                                Vector3::zero, {}));
        EXPECT_EQ(box->IsBroken(), c.breaks) << c.tag << " body " << c.withBody << " at " << c.speed;
        engine::Object::DestroyImmediate(box->gameObject());
        engine::Object::DestroyImmediate(other->gameObject());
    }
}

TEST_F(WoodenBoxes, BrokenBoxDropsItsCollidersAndScattersItsPieces) {
    WoodenBox* box = MakeWoodenBox({0.0f, 0.0f, 0.0f});
    box->Break();
    // Passing true includes inactive children, so a collider on a piece that was switched off
    // would be checked as well.
    for (engine::Collider* collider : box->GetComponentsInChildren<engine::Collider>(true))
        EXPECT_FALSE(collider->enabled());
    auto* own = box->GetComponent<engine::Rigidbody>();
    // The parent body is taken out of the simulation, so the box stays put while its pieces fly
    // off.
    EXPECT_TRUE(own->isKinematic());
    EXPECT_FALSE(own->useGravity());

    Frames(30);
    const std::vector<engine::Transform*> pieces = box->transform()->children();
    ASSERT_EQ(pieces.size(), 2u);
    for (engine::Transform* piece : pieces) {
        // The builder gives the pieces no body, so one found here was added by the break.
        ASSERT_NE(piece->gameObject()->GetComponent<engine::Rigidbody>(), nullptr);
        // Pushed up and away from the centre, then falling.
        EXPECT_GT(piece->position().y, 0.5f);
    }
    // The pieces started at −0.3 and 0.3, so passing −0.5 and 0.5 means that both moved outwards.
    EXPECT_LT(pieces[0]->position().x, -0.5f);
    EXPECT_GT(pieces[1]->position().x, 0.5f);
    // The box itself stays where it was.
    EXPECT_NEAR(box->transform()->position().y, 0.0f, 1e-5f);
}

TEST_F(WoodenBoxes, BasketKeepsABallThatLandsInside) {
    WoodenBasket* basket = MakeWoodenBox<WoodenBasket>({0.0f, 0.0f, 0.0f});
    basket->transform()->SetLocalScale({1.5f, 1.0f, 1.0f});
    // Both balls hit at speed 5, far above the limit of 2, so position alone decides: this one is
    // 0.6 above the centre, the next 4 to the side. The basket has to survive the first hit for
    // the second check to mean anything.
    engine::Collider* inside = Hitter("StageObject", {0.0f, 0.6f, 0.0f});
    basket->OnCollisionEnter(Hit(inside, {0.0f, -5.0f, 0.0f}));
    EXPECT_FALSE(basket->IsBroken());

    engine::Collider* outside = Hitter("StageObject", {4.0f, 0.0f, 0.0f});
    basket->OnCollisionEnter(Hit(outside, {-5.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(basket->IsBroken());
}

TEST_F(WoodenBoxes, ZoneBreaksOnlyForSteepPaths) {
    auto* zoneGo = engine::GameObject::Create("Zone");
    auto* zone = zoneGo->AddComponent<WoodenBoxArea>();
    // Angle of travel to the zone's right axis, degrees.
    const struct {
        float angle;
        bool breaks;
    } cases[] = {{0, false}, {30, false}, {36, false}, {38, true}, {90, true}, {135, true}, {150, false}, {-90, true}};
    // What counts is the angle to the line of the axis, whichever way the ball travels along it.
    // 150 degrees is 30 off the opposite direction and passes like 30, while 135 is 45 off and
    // breaks, and −90 breaks like 90. The limit lies between 36 and 38 degrees.
    for (const auto& c : cases) {
        const float rad = c.angle * engine::Mathf::Deg2Rad;
        EXPECT_EQ(zone->CanBreak({std::cos(rad), std::sin(rad), 0.0f}), c.breaks) << c.angle;
    }
    // Turned a quarter, the zone's right axis points up: a drop runs along it.
    zoneGo->transform()->SetEulerAngles({0.0f, 0.0f, 90.0f});
    EXPECT_FALSE(zone->CanBreak({0.0f, -1.0f, 0.0f}));
    // Sideways travel, which passed at 0 degrees before the turn, is now at a right angle to the
    // axis and breaks.
    EXPECT_TRUE(zone->CanBreak({1.0f, 0.0f, 0.0f}));
}

TEST_F(WoodenBoxes, ABallDroppingThroughTheZoneBreaksItsBox) {
    WoodenBox* box = MakeWoodenBox({0.0f, 0.0f, 0.0f});
    auto* zoneGo = engine::GameObject::Create("Zone");
    // The zone has no box reference set here; being a child of the box is what links the two.
    zoneGo->transform()->SetParent(box->transform(), false);
    auto* zone = zoneGo->AddComponent<WoodenBoxArea>();

    engine::Collider* sliding = Hitter("StageObject", {-1.0f, 0.0f, 0.0f});
    // A path of (6, −1) is about 9.5 degrees off the right axis, too flat to break the box. The
    // falling ball's (1, −6) is about 80.5 degrees off.
    sliding->attachedRigidbody()->SetVelocity({6.0f, -1.0f, 0.0f});
    zone->OnTriggerEnter(*sliding);
    EXPECT_FALSE(box->IsBroken());

    engine::Collider* falling = Hitter("StageObject", {0.0f, 1.0f, 0.0f});
    falling->attachedRigidbody()->SetVelocity({1.0f, -6.0f, 0.0f});
    zone->OnTriggerEnter(*falling);
    EXPECT_TRUE(box->IsBroken());
}

TEST_F(WoodenBoxes, DelayedCheckUsesTheSignedCross) {
    // CanBreak accepts steep paths in both directions, but the delayed check keeps the sign, so
    // the same vertical line must break the box from one side and not from the other.
    for (const float fromY : {1.0f, -1.0f}) {
        WoodenBox* box = MakeWoodenBox({0.0f, 0.0f, 0.0f});
        auto* zoneGo = engine::GameObject::Create("Zone");
        zoneGo->transform()->SetParent(box->transform(), false);
        auto* zone = zoneGo->AddComponent<WoodenBoxArea>();
        auto* target = engine::GameObject::Create("Ball");
        target->transform()->SetPosition({0.0f, fromY, 0.0f});
        zone->checkCor = zone->StartRoutine(zone->CheckIsBreak(target->transform()));
        // Starting the routine must not decide anything yet; the verdict comes within the next
        // frame.
        EXPECT_FALSE(box->IsBroken());
        Frames(1);
        // From above the path down crosses right with +z; from below with -z.
        EXPECT_EQ(box->IsBroken(), fromY > 0.0f) << fromY;
        zone->Stop();
        EXPECT_FALSE(zoneGo->GetComponent<engine::Collider>());
        // Takes the zone with it, since the zone is a child of the box.
        engine::Object::DestroyImmediate(box->gameObject());
    }
}
