/*
 * Runs small 2D scenes through the engine's physics and checks positions, velocities, messages and
 * query results against values worked out by hand. A test builds objects with the fixture's
 * helpers, advances the world with Steps, then reads the transform, the body or a message log. One
 * step is 0.02 s, and the expected numbers in the tests depend on that length. Query tests ask the
 * static Physics2D functions straight after building or changing colliders, with no step in
 * between. Layer and query settings are also static, so they hold for the whole world and not for
 * one object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics2d/DistanceJoint2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Physics2DTestSupport.h"
#include "engine/physics2d/PolygonCollider2D.h"

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::DistanceJoint2D;
using engine::ForceMode2D;
using engine::GameObject;
using engine::HingeJoint2D;
using engine::Physics2D;
using engine::PolygonCollider2D;
using engine::RaycastHit2D;
using engine::Rigidbody2D;
using engine::Vector2;
using engine::Vector3;
using physics2dtest::MessageLog2D;
using physics2dtest::Physics2DTest;

namespace {

// The four classes add nothing to the fixture. googletest takes the suite name from the class
// name, so they only group the results and let a filter pick one subject.
class Physics2DBody : public Physics2DTest {};
class Physics2DContacts : public Physics2DTest {};
class Physics2DJoints : public Physics2DTest {};
class Physics2DQueries : public Physics2DTest {};

// Sorts the names so that a comparison does not depend on the order in which a query returns its
// hits. Duplicates are kept, so a collider reported twice makes the comparison fail.
std::vector<std::string> Names(const std::vector<Collider2D*>& colliders) {
    std::vector<std::string> names;
    for (Collider2D* c : colliders) names.push_back(c->gameObject()->name());
    std::sort(names.begin(), names.end());
    return names;
}

// Counts the break messages instead of setting a flag, so a test can tell one message from
// several.
class Breaks2D : public engine::Behaviour {
public:
    int count = 0;
    void OnJointBreak2D(engine::Joint2D&) override { ++count; }
};

}  // namespace

// ---- bodies ------------------------------------------------------------------------------

TEST_F(Physics2DBody, FreeFallFollowsTheIntegratedFormula) {
    Rigidbody2D* rb = Body(Disc("disc", {0, 100}));
    Steps(50);
    // Velocity is updated before position, so after n steps the drop is g·h²·(1 + 2 + … + n) =
    // 9.81 · 0.0004 · 1275 ≈ 5.003. The continuous formula gives 4.905 and would miss the 2e-3
    // tolerance.
    const double h = 0.02, n = 50;
    EXPECT_NEAR(rb->velocity().y, -9.81, 1e-3);
    EXPECT_NEAR(rb->transform()->position().y, 100.0 - 9.81 * h * h * n * (n + 1) / 2, 2e-3);
}

TEST_F(Physics2DBody, ImpulsesActAtOnceAndForcesOverTheStep) {
    Rigidbody2D* rb = Body(Disc("disc", {0, 0}));
    rb->SetGravityScale(0.0f);
    rb->SetMass(2.0f);
    rb->AddForce({10, 0}, ForceMode2D::Impulse);
    // Read before any step: the impulse alone must give 10 / 2 = 5.
    EXPECT_NEAR(rb->velocity().x, 5.0f, 1e-5f);
    rb->AddForce({0, 10}, ForceMode2D::Force);
    Steps();
    // A force counts for the length of the step: 10 · 0.02 / 2 = 0.1.
    EXPECT_NEAR(rb->velocity().y, 10 * 0.02f / 2, 1e-5f);
    // A disc of radius 0.5 and 2 kg: I = m·r²/2 = 0.25.
    EXPECT_NEAR(rb->inertia(), 0.25f, 1e-5f);
    // 0.5 / 0.25 = 2 rad/s, which the body reports as about 114.6 degrees per second.
    rb->AddTorque(0.5f, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->angularVelocity(), 2.0f * engine::Mathf::Rad2Deg, 1e-2f) << "degrees per second";
    Steps(5);
    // Five steps at that rate turn the disc by about 11.5 degrees. The fmod brings the expected
    // angle below one full turn, so it stays comparable if the step count or the spin is raised.
    EXPECT_NEAR(rb->transform()->eulerAngles().z, std::fmod(5 * 0.02f * rb->angularVelocity(), 360.0f), 0.5f);
}

TEST_F(Physics2DBody, BodiesFollowTheirTransformAndChildCollidersJoinThem) {
    GameObject* root = Make("root", {0, 5});
    Rigidbody2D* rb = root->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0.0f);
    // The last argument keeps the disc from getting a body of its own, so its collider has to find
    // the one on the root.
    GameObject* child = Disc("child", {2, 5}, 0.5f, false);
    // Passing true keeps the child's world position, so it stays at (2, 5), two units to the right
    // of the root.
    child->transform()->SetParent(root->transform(), true);
    EXPECT_EQ(child->GetComponent<CircleCollider2D>()->attachedRigidbody(), rb);
    // The root has no collider, so the centre of mass is that of the child's disc and not the
    // root's origin.
    EXPECT_NEAR(rb->worldCenterOfMass().x, 2.0f, 1e-5f);
    // Moves the transform and not the body; the next step has to carry this over. The child goes
    // along from (2, 5) to (12, 0), and its old place must be empty.
    root->transform()->SetPosition({10, 0, 3});
    Steps();
    EXPECT_TRUE(Physics2D::OverlapPoint({12, 0}));
    EXPECT_FALSE(Physics2D::OverlapPoint({2, 5}));
    EXPECT_EQ(root->transform()->position().z, 3.0f) << "z is left alone";
}

// ---- contacts ------------------------------------------------------------------------------

TEST_F(Physics2DContacts, CollisionEnterGivesTheImpactVelocityAndFirstPoint) {
    // Centred at -0.5 and 1 high, the ground has its top at y = 0. A disc of radius 0.5 therefore
    // rests at y = 0.5.
    Block("ground", {0, -0.5f}, {20, 1})->SetTag("Block");
    GameObject* disc = Disc("disc", {0, 3.5f});
    auto* log = disc->AddComponent<MessageLog2D>();
    Steps(60);
    const auto* hit = log->First("disc.Enter:ground");
    ASSERT_NE(hit, nullptr);
    // The disc's lower edge starts at y = 3, so it falls 3 units and lands at √(2 · 9.81 · 3) ≈
    // 7.67. That takes about 39 of the 60 steps; the 5% tolerance allows for the impact falling
    // between two steps.
    const float expected = std::sqrt(2 * 9.81f * 3.0f);
    EXPECT_NEAR(hit->relativeVelocity.magnitude(), expected, 0.05f * expected);
    // The sign is that of the other object's velocity minus the receiver's own: 0 - (-7.67) is
    // positive although the disc moves down.
    EXPECT_GT(hit->relativeVelocity.y, 0.0f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit->point.y, 0.0f, 0.05f);
    // Lying on the ground for the remaining steps must not send Enter again.
    EXPECT_EQ(log->Count("disc.Enter:ground"), 1);
    EXPECT_NEAR(disc->transform()->position().y, 0.5f, 0.02f);
}

TEST_F(Physics2DContacts, TriggersReportEnterAndExitOnceWithTheOtherTag) {
    GameObject* zone = Block("zone", {0, 0}, {2, 2});
    zone->SetTag("Target");
    zone->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<MessageLog2D>();
    GameObject* disc = Disc("disc", {0, 3}, 0.25f);
    disc->SetTag("StageObject");
    auto* discLog = disc->AddComponent<MessageLog2D>();
    // The zone spans y from -1 to 1, so the disc of radius 0.25 enters near y = 1.25 and leaves
    // near -1.25. In 80 steps it falls about 12.7 units, enough for both messages.
    Steps(80);
    EXPECT_EQ(zoneLog->Count("zone.TriggerEnter:disc#StageObject"), 1);
    EXPECT_EQ(zoneLog->Count("zone.TriggerExit:disc#StageObject"), 1);
    EXPECT_EQ(discLog->Count("disc.TriggerEnter:zone#Target"), 1);
    EXPECT_EQ(discLog->Count("disc.TriggerExit:zone#Target"), 1);
    // Shows that the zone reported the disc without holding it up.
    EXPECT_LT(disc->transform()->position().y, -2.0f);
}

TEST_F(Physics2DContacts, ColliderMadeATriggerAtRunTimeLetsBodiesThrough) {
    GameObject* ground = Block("ground", {0, -0.5f}, {20, 1});
    GameObject* disc = Disc("disc", {0, 0.5f});
    // Lets the disc settle first, so the change has to end a contact that already exists.
    Steps(10);
    EXPECT_NEAR(disc->transform()->position().y, 0.5f, 0.02f);
    ground->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    Steps(30);
    // Free fall over 30 steps is 9.81 · 0.0004 · 465 ≈ 1.82, which takes the disc from 0.5 to
    // about -1.32.
    EXPECT_LT(disc->transform()->position().y, -1.0f);
}

TEST_F(Physics2DContacts, LayerMatrixKeepsIgnoredLayersApart) {
    GameObject* ground = Block("ground", {0, -0.5f}, {20, 1});
    ground->SetLayer(9);
    GameObject* disc = Disc("disc", {0, 0.5f});
    disc->SetLayer(8);
    // Set before the first step, since the disc starts out touching the ground. With the pair
    // ignored it falls about 1.82 units, as if there were no ground.
    Physics2D::IgnoreLayerCollision(8, 9);
    Steps(30);
    EXPECT_LT(disc->transform()->position().y, -1.0f);
}

// ---- joints ------------------------------------------------------------------------------

TEST_F(Physics2DJoints, HingeHoldsUntilDisabledAndLimitsCountFromTheBuildPose) {
    GameObject* bar = Block("bar", {1, 0}, {2, 0.2f}, true);
    auto* hinge = bar->AddComponent<HingeJoint2D>();
    // The bar is 2 long and centred at (1, 0), so local (-1, 0) is its left end, at the world
    // origin. No connected body is set, so the hinge holds that end to a fixed point in the world.
    hinge->SetAnchor({-1, 0});
    hinge->SetLimits({-30, 30});
    hinge->SetUseLimits(true);
    // The drag damps the swing, so the bar has come to rest when the angle and the position are
    // read.
    Body(bar)->SetAngularDrag(5.0f);
    Steps(100);
    // Gravity turns the right end down, which is the negative direction. The angle is 0 in the
    // horizontal pose the bar was built in, so it stops at the lower limit.
    EXPECT_NEAR(hinge->jointAngle(), -30.0f, 1.0f);
    const Vector3 pivot = bar->transform()->TransformPoint({-1, 0, 0});
    EXPECT_NEAR(pivot.magnitude(), 0.0f, 0.01f);
    hinge->SetUseLimits(false);
    Steps(200);
    // The centre is 1 unit from the pivot, so a bar hanging straight down has it at y = -1.
    EXPECT_NEAR(bar->transform()->position().y, -1.0f, 0.05f) << "hangs straight down";
    hinge->SetEnabled(false);
    Steps(20);
    // Twenty steps of free fall add about 0.82 units, from -1 to about -1.82.
    EXPECT_LT(bar->transform()->position().y, -1.5f) << "a disabled joint holds nothing";
}

TEST_F(Physics2DJoints, ChainsOfHingesConnectBodiesAtTheirAnchors) {
    GameObject* top = Disc("top", {0, 0}, 0.1f);
    Body(top)->SetBodyType(engine::RigidbodyType2D::Kinematic);
    GameObject* link = Disc("link", {0, -1}, 0.1f);
    auto* hinge = link->AddComponent<HingeJoint2D>();
    hinge->SetConnectedBody(Body(top));
    // Turned off so that the connected anchor given below is the one in force.
    hinge->SetAutoConfigureConnectedAnchor(false);
    hinge->SetAnchor({0, 0});
    // Point (0, -1) on the top body coincides with the link's own centre, so the joint is
    // satisfied from the start. The link may spin there but not travel.
    hinge->SetConnectedAnchor({0, -1});
    // A sideways push that the joint has to absorb; without it the link would be 3 units away
    // after the 50 steps.
    Body(link)->SetVelocity({3, 0});
    Steps(50);
    EXPECT_NEAR(link->transform()->position().magnitude(), 1.0f, 0.01f);
}

TEST_F(Physics2DJoints, BreakForceMinusOneBreaksAtTheNextStep) {
    GameObject* disc = Disc("disc", {0, -1}, 0.2f);
    auto* breaks = disc->AddComponent<Breaks2D>();
    auto* hinge = disc->AddComponent<HingeJoint2D>();
    // The anchor is 1 above the disc's centre, at the world origin. The disc hangs straight below
    // it and should not move while the joint holds.
    hinge->SetAnchor({0, 1});
    Steps(10);
    EXPECT_NEAR(disc->transform()->position().y, -1.0f, 0.01f);
    // The break destroys the component, so the raw pointer must not be used after the next step.
    // The Ref turns false instead and can still be asked.
    engine::Ref<HingeJoint2D> ref(hinge);
    hinge->SetBreakForce(-1.0f);
    Steps();
    EXPECT_EQ(breaks->count, 1);
    EXPECT_FALSE(ref);
    Steps(10);
    // Ten steps of free fall drop the disc by about 0.22 units, well past the -1.1 limit.
    EXPECT_LT(disc->transform()->position().y, -1.1f);
}

TEST_F(Physics2DJoints, DistanceJointLimitsTheMaximumDistanceOnly) {
    GameObject* anchor = Disc("anchor", {0, 0}, 0.1f);
    Body(anchor)->SetBodyType(engine::RigidbodyType2D::Static);
    GameObject* weight = Disc("weight", {0, -2}, 0.2f);
    auto* rope = weight->AddComponent<DistanceJoint2D>();
    rope->SetConnectedBody(Body(anchor));
    // Makes the joint act as a rope, not a rod: it resists stretching beyond the distance but lets
    // the bodies come closer.
    rope->SetMaxDistanceOnly(true);
    Steps(20);
    // The distance was not set by the test; it comes from the positions of the two bodies, 2 units
    // apart.
    EXPECT_NEAR(rope->distance(), 2.0f, 1e-4f);
    EXPECT_NEAR(weight->transform()->position().y, -2.0f, 0.02f);
    // Thrown up it moves closer freely...
    Body(weight)->SetVelocity({0, 5});
    Steps(10);
    // After 10 steps the weight has risen about 0.78 units, to about -1.22. A rod would have kept
    // it at -2.
    EXPECT_GT(weight->transform()->position().y, -1.5f);
    // ...and falls back to the end of the rope without passing it.
    float lowest = 0.0f;
    // The lowest point is tracked at each step, because an overshoot that the joint pulls back
    // would not show in the final position. The flight lasts about one second, so 100 steps
    // include the moment the rope goes tight.
    for (int i = 0; i < 100; ++i) {
        Steps();
        lowest = std::min(lowest, weight->transform()->position().y);
    }
    EXPECT_GT(lowest, -2.05f);
}

// ---- queries ------------------------------------------------------------------------------

TEST_F(Physics2DQueries, RaycastHitsTheFirstColliderAndStartsInsideByDefault) {
    Block("near", {5, 0}, {1, 1});
    Block("far", {10, 0}, {1, 1});
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name(), "near");
    // The near box is 1 wide and centred at x = 5, so its left face is at 4.5. That face looks
    // back at the ray, hence the normal of -1.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    // A maximum length of 4 ends before the face at 4.5.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 4.0f));
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}).size(), 2u);
    // From inside "near": it is hit at once.
    hit = Physics2D::Raycast({5, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name(), "near");
    EXPECT_EQ(hit.distance, 0.0f);
    // With this off, a collider that contains the start of the ray is skipped, and the next one
    // along the ray is the first hit.
    Physics2D::SetQueriesStartInColliders(false);
    hit = Physics2D::Raycast({5, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name(), "far");
}

TEST_F(Physics2DQueries, OverlapBoxTakesFullSizeAndAngle) {
    // Discs along x; a 4 × 0.4 box turned 90° covers the ones on the y axis.
    for (int i = -3; i <= 3; ++i) {
        Disc("x" + std::to_string(i + 3), {static_cast<float>(i), 0}, 0.1f, false);
        if (i != 0) Disc("y" + std::to_string(i + 3), {0, static_cast<float>(i)}, 0.1f, false);
    }
    // The size is the full extent, so the box reaches from -2 to 2 and takes in x1 to x5. Read as
    // half extents it would reach 4 and also find x0 and x6.
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0, 0}, {4, 0.4f}, 0)),
              (std::vector<std::string>{"x1", "x2", "x3", "x4", "x5"}));
    // The angle is in degrees. The turned box lies along the y axis; x3 at the origin stays in
    // both results, and there is no y3 because the loop skips it.
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0, 0}, {4, 0.4f}, 90)),
              (std::vector<std::string>{"x3", "y1", "y2", "y4", "y5"}));
    // Discs 1 unit from the centre are reached, while those at 2 start at 1.9 and are not.
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 1.05f)),
              (std::vector<std::string>{"x2", "x3", "x4", "y2", "y4"}));
    EXPECT_NE(Physics2D::OverlapCircle({3, 0}, 0.2f), nullptr);
    // The circle begins at x = 3.3 and the last disc ends at 3.1.
    EXPECT_EQ(Physics2D::OverlapCircle({3.5f, 0}, 0.2f), nullptr);
}

TEST_F(Physics2DQueries, CastsReturnTheFirstHit) {
    Disc("a", {3, 0}, 0.5f, false);
    Disc("b", {6, 0.5f}, 0.5f, false);
    RaycastHit2D hit = Physics2D::CircleCast({0, 0}, 0.5f, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name(), "a");
    // The distance is how far the circle's centre travels: two radii of 0.5 touch when the centres
    // are 1 apart, at x = 2.
    EXPECT_NEAR(hit.distance, 2.0f, 0.02f);
    // The box is 2.5 high around y = 2, so its lower edge is at 0.75. It passes over "a", whose
    // top is at 0.5, and meets "b", whose top is at 1.
    hit = Physics2D::BoxCast({0, 2}, {0.5f, 2.5f}, 0, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name(), "b");
    // The box's lower corner (height 0.75) meets the disc 0.25 below its top.
    EXPECT_NEAR(hit.distance, 6.0f - std::sqrt(0.25f - 0.0625f) - 0.25f, 0.02f);
    EXPECT_EQ(Physics2D::CircleCastAll({0, 0}, 0.5f, {1, 0}).size(), 2u);
    EXPECT_FALSE(Physics2D::CircleCast({0, 0}, 0.5f, {0, 1}));
}

TEST_F(Physics2DQueries, LayerMasksAndTriggersFilterQueries) {
    GameObject* rope = Disc("rope", {3, 0}, 0.5f, false);
    rope->SetLayer(8);
    // A mask has one bit per layer, so layer 8 is 1 << 8 = 256. The complement selects the other
    // layers, and each query is tried with both.
    const uint32_t with = 1u << 8, without = ~with;
    EXPECT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, 10.0f, with));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 10.0f, without));
    EXPECT_TRUE(Physics2D::CircleCast({0, 0}, 0.2f, {1, 0}, 10.0f, with));
    EXPECT_FALSE(Physics2D::CircleCast({0, 0}, 0.2f, {1, 0}, 10.0f, without));
    EXPECT_TRUE(Physics2D::BoxCast({0, 0}, {0.5f, 2}, 0, {1, 0}, 10.0f, with));
    EXPECT_FALSE(Physics2D::BoxCast({0, 0}, {0.5f, 2}, 0, {1, 0}, 10.0f, without));
    EXPECT_EQ(Physics2D::OverlapCircleAll({3, 0}, 1.0f, with).size(), 1u);
    EXPECT_TRUE(Physics2D::OverlapCircleAll({3, 0}, 1.0f, without).empty());
    EXPECT_EQ(Physics2D::OverlapBoxAll({3, 0}, {1, 1}, 45, with).size(), 1u);
    EXPECT_TRUE(Physics2D::OverlapBoxAll({3, 0}, {1, 1}, 45, without).empty());
    rope->GetComponent<CircleCollider2D>()->SetIsTrigger(true);
    EXPECT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, 10.0f, with)) << "triggers are found by default";
    // The mask still matches the trigger's layer, so the miss that follows can only come from this
    // setting.
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 10.0f, with));
}

// ---- polygons ------------------------------------------------------------------------------

TEST_F(Physics2DQueries, PolygonPathsMayBeConcaveAndReplacedAtRunTime) {
    // A U: the notch between its arms is empty.
    GameObject* u = Make("u", {0, 0});
    auto* polygon = u->AddComponent<PolygonCollider2D>();
    polygon->SetPath(0, {{-2, 0}, {2, 0}, {2, 3}, {1, 3}, {1, 1}, {-1, 1}, {-1, 3}, {-2, 3}});
    EXPECT_NE(Physics2D::OverlapPoint({-1.5f, 2.5f}), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({1.5f, 2.5f}), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({0, 0.5f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 2}), nullptr) << "inside the notch";
    // The notch's sides and floor are each 1 unit from (0, 2), so a radius of 0.9 just fits. A
    // convex hull around the points would fill the notch and be hit.
    EXPECT_EQ(Physics2D::OverlapCircle({0, 2}, 0.9f), nullptr);
    // Replaced by a small square somewhere else.
    polygon->SetPath(0, {{5, 5}, {6, 5}, {6, 6}, {5, 6}});
    EXPECT_EQ(Physics2D::OverlapPoint({-1.5f, 2.5f}), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({5.5f, 5.5f}), nullptr);
    // Clockwise outlines and repeated points work too.
    polygon->SetPath(0, {{0, 0}, {0, 1}, {0, 1}, {1, 1}, {1, 0}});
    EXPECT_NE(Physics2D::OverlapPoint({0.5f, 0.5f}), nullptr);
    // Disabling takes the shape out of queries at once, without a step.
    polygon->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}), nullptr);
}

// Checks that the triangles all turn counter-clockwise and that their areas add up to the area of
// the outline. A gap or an overlap would change the sum. For the U that is 4 · 3 minus the 2 · 2
// notch, 8.
TEST_F(Physics2DQueries, TriangulationCoversTheOutlineArea) {
    struct Case {
        std::vector<Vector2> outline;
        float area;
    };
    const Case cases[] = {
        {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1.0f},
        {{{0, 1}, {1, 1}, {1, 0}, {0, 0}}, 1.0f},  // clockwise
        {{{-2, 0}, {2, 0}, {2, 3}, {1, 3}, {1, 1}, {-1, 1}, {-1, 3}, {-2, 3}}, 8.0f},
        {{{0, 0}, {2, 0}, {4, 0}, {4, 1}, {0, 1}}, 4.0f},  // a collinear corner
    };
    for (const Case& c : cases) {
        // The result is a flat list of indices into the outline, three for each triangle.
        const std::vector<int> t = PolygonCollider2D::Triangulate(c.outline);
        ASSERT_EQ(t.size() % 3, 0u);
        float area = 0.0f;
        for (size_t i = 0; i < t.size(); i += 3) {
            const Vector2 a = c.outline[static_cast<size_t>(t[i])];
            const Vector2 b = c.outline[static_cast<size_t>(t[i + 1])];
            const Vector2 d = c.outline[static_cast<size_t>(t[i + 2])];
            // Half the cross product of two edges: positive for counter-clockwise corners,
            // negative for clockwise, zero for a triangle without area. The clockwise outline must
            // pass as well, so its triangles have to come out turned round.
            const float signedArea = ((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x)) * 0.5f;
            EXPECT_GT(signedArea, 0.0f) << "counter-clockwise triangles";
            area += signedArea;
        }
        EXPECT_NEAR(area, c.area, 1e-5f);
    }
}

// The collider is on the child and the body on the root, and each of the two objects must get its
// own Enter message. The root falls with the child, from 2 to its rest at 0.5.
TEST_F(Physics2DContacts, ChildCollidersReportToTheirBodysObjectToo) {
    Block("ground", {0, -0.5f}, {20, 1});
    GameObject* root = Make("root", {0, 2});
    root->AddComponent<Rigidbody2D>();
    auto* rootLog = root->AddComponent<MessageLog2D>();
    GameObject* model = Disc("model", {0, 2}, 0.5f, false);
    model->transform()->SetParent(root->transform(), true);
    auto* modelLog = model->AddComponent<MessageLog2D>();
    Steps(60);
    EXPECT_NEAR(root->transform()->position().y, 0.5f, 0.02f);
    EXPECT_EQ(rootLog->Count("root.Enter:ground"), 1);
    EXPECT_EQ(modelLog->Count("model.Enter:ground"), 1);
}

TEST_F(Physics2DContacts, KinematicBodiesMoveByMovePositionAndVelocity) {
    Rigidbody2D* rb = Body(Block("slider", {0, 0}, {1, 1}, true));
    rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
    // The target is reached in the next step, and the second step must not repeat the move or
    // carry on with its speed.
    rb->MovePosition({1, 0});
    Steps();
    EXPECT_NEAR(rb->transform()->position().x, 1.0f, 1e-4f);
    Steps();
    EXPECT_NEAR(rb->transform()->position().x, 1.0f, 1e-4f) << "a move is once";
    rb->SetVelocity({2, 0});
    Steps(5);
    // Five steps at 2 units per second add 5 · 0.02 · 2 = 0.2 to the 1.0 reached before.
    EXPECT_NEAR(rb->transform()->position().x, 1.2f, 1e-4f);
    EXPECT_NEAR(rb->transform()->position().y, 0.0f, 1e-6f) << "no gravity on kinematic bodies";
}

TEST_F(Physics2DContacts, TheSameSceneStepsToTheSameBits) {
    auto run = [this] {
        Block("ground", {0, -0.5f}, {20, 1});
        // Four columns are 0.3 apart and the discs are 0.6 wide, so neighbouring columns get in
        // each other's way and the discs pile up with many contacts. That gives differences in
        // solving order a chance to show.
        for (int i = 0; i < 12; ++i) Disc("d" + std::to_string(i), {0.3f * static_cast<float>(i % 4), 1.0f + i}, 0.3f);
        Steps(120);
        std::string out;
        for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>()) {
            char buffer[64];
            // %a writes the exact value in hexadecimal, so a difference in the last bit changes
            // the text; rounded decimals could hide it. Two floats fit easily into the 64 bytes.
            std::snprintf(buffer, sizeof buffer, "%a,%a;", t->position().x, t->position().y);
            out += buffer;
        }
        // Clears the scene so the second run starts as the first did. Objects left over would take
        // part in the simulation and in the text. The order of the objects found is part of the
        // comparison too.
        engine::Runtime::Reset();
        return out;
    };
    const std::string first = run();
    const std::string second = run();
    EXPECT_EQ(first, second);
}
