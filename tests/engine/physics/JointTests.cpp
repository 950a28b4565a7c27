/*
 * Checks HingeJoint by building small scenes, stepping the simulation and comparing the settled or
 * timed motion with worked-out values. The scenes come from the Box, Ball, Body and Steps helpers
 * of the PhysicsTest base. Tests that run several cases call Runtime::Reset() before building each
 * scene, so pointers from one case must not be used in the next. Joints are changed between steps
 * as well as before them, which covers limits, break force, connected body and collision on a
 * joint that has already been simulated.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsTestSupport.h"

using engine::BoxCollider;
using engine::GameObject;
using engine::HingeJoint;
using engine::JointLimits;
using engine::Physics;
using engine::Quaternion;
using engine::Rigidbody;
using engine::Vector3;
using physicstest::PhysicsTest;

namespace {

class PhysicsJoints : public PhysicsTest {
protected:
    // A bar of length 2 whose left end is hinged to the world at the origin,
    // turned `degrees` about z, free to swing in the x-y plane.
    HingeJoint* Bar(float degrees) {
        // The same turn places the centre and rotates the bar, so local (-1, 0, 0) lands on the
        // world origin for any angle. At 20 degrees the centre is at about (0.94, 0.34).
        const Quaternion turn = Quaternion::Euler(0, 0, degrees);
        GameObject* bar = Box("bar", turn * Vector3(1, 0, 0), {2, 0.2f, 0.2f}, true);
        bar->transform()->SetRotation(turn);
        // Each test that needs damping sets its own angular drag after this call.
        Body(bar)->SetAngularDrag(0.0f);
        auto* hinge = bar->AddComponent<HingeJoint>();
        hinge->SetAxis({0, 0, 1});
        hinge->SetAnchor({-1, 0, 0});
        return hinge;
    }
    // Takes the direction from the world origin to the bar's centre, so it is valid only while the
    // pivot stays at the origin. Hanging straight down reads -90.
    static float BarAngle(const HingeJoint* hinge) {
        const Vector3 p = hinge->transform()->position();
        return std::atan2(p.y, p.x) * engine::Mathf::Rad2Deg;
    }
};

// Must sit on the same object as the joint. It keeps one entry per call, so a test can check how
// often the break was reported as well as with what force.
class BreakRecorder : public engine::Behaviour {
public:
    std::vector<float> forces;
    void OnJointBreak(float force) override { forces.push_back(force); }
};

}  // namespace

TEST_F(PhysicsJoints, PendulumSwingsWithTheAnalyticPeriod) {
    // Five degrees keeps the small-angle formula below accurate: a finite swing lengthens the
    // period by about angle²/16, here 0.05 %, far inside the 1 % tolerance.
    const float L = 2.0f, r = 0.05f, start = 5.0f * engine::Mathf::Deg2Rad;
    GameObject* bob = Ball("bob", {L * std::sin(start), -L * std::cos(start), 0}, r);
    Body(bob)->SetAngularDrag(0.0f);
    auto* hinge = bob->AddComponent<HingeJoint>();
    hinge->SetAxis({0, 0, 1});
    // Expresses the world origin in the bob's own space, which puts the pivot L away from its
    // centre, as if on a rigid rod.
    hinge->SetAnchor(bob->transform()->InverseTransformPoint(Vector3::zero));
    // Times at which the bob crosses the vertical moving left.
    std::vector<double> crossings;
    float previous = bob->transform()->position().x;
    // The period is about 2.84 s and the first crossing comes after a quarter of it, so the third
    // falls near 6.4 s, or step 320. The cap of 400 steps ends the loop if the bob never swings.
    for (int i = 1; i <= 400 && crossings.size() < 3; ++i) {
        Steps();
        const float x = bob->transform()->position().x;
        // Interpolates inside the step, since whole steps of 0.02 s would be coarse against a
        // tolerance of about 0.028 s. Going from 0.006 to -0.002 crosses at 0.75 of the step,
        // adding 0.015 s. Counting one direction only gives one crossing per full period, and
        // previous > 0 with x <= 0 keeps the divisor positive.
        if (previous > 0.0f && x <= 0.0f) crossings.push_back(0.02 * (i - 1) + 0.02 * previous / (previous - x));
        previous = x;
    }
    ASSERT_EQ(crossings.size(), 3u);
    // A physical pendulum: T = 2π·sqrt(I / (m·g·L)), I = m·L² + 0.4·m·r².
    const double expected = 2 * M_PI * std::sqrt((L * L + 0.4 * r * r) / (9.81 * L));
    EXPECT_NEAR(crossings[1] - crossings[0], expected, 0.01 * expected);
    EXPECT_NEAR(crossings[2] - crossings[1], expected, 0.01 * expected);
    // The rod keeps its length.
    EXPECT_NEAR(bob->transform()->position().magnitude(), L, 0.01f);
}

TEST_F(PhysicsJoints, HingeLimitsHoldInDegreesFromTheCreationPose) {
    struct Case {
        float startDegrees;
        bool useLimits;
        float min, max;
        float restsAt;  // world angle of the bar
    };
    const Case cases[] = {
        {0, true, -30, 30, -30},   // horizontal, swings down to its lower limit
        {20, true, -30, 30, -10},  // limits count from the pose it was built in
        {0, true, -5, 5, -5},
        {0, false, -30, 30, -90},  // limits off: hangs straight down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startDegrees);
        SCOPED_TRACE(c.min);
        // Without this, bars from earlier cases would still hang from the same pivot.
        engine::Runtime::Reset();
        HingeJoint* hinge = Bar(c.startDegrees);
        JointLimits limits;
        limits.min = c.min;
        limits.max = c.max;
        hinge->SetLimits(limits);
        hinge->SetUseLimits(c.useLimits);
        Body(hinge->gameObject())->SetAngularDrag(10.0f);  // settle quickly
        Steps(200);
        EXPECT_NEAR(BarAngle(hinge), c.restsAt, 1.5f);
        // The joint's angle counts from the creation pose while restsAt is a world angle. The bar
        // built at 20 and resting at -10 therefore reads -30, its lower limit.
        EXPECT_NEAR(hinge->angle(), c.restsAt - c.startDegrees, 1.5f);
        EXPECT_NEAR(hinge->transform()->TransformPoint({-1, 0, 0}).magnitude(), 0.0f, 0.01f) << "anchor holds";
    }
}

TEST_F(PhysicsJoints, LimitsChangedAfterCreationTakeEffect) {
    HingeJoint* hinge = Bar(0);
    hinge->SetLimits({-10, 10});
    hinge->SetUseLimits(true);
    Body(hinge->gameObject())->SetAngularDrag(2.0f);
    Steps(100);
    EXPECT_NEAR(BarAngle(hinge), -10.0f, 1.5f);
    // Wider limits let the resting bar fall further. The zero angle must still be the creation
    // pose: if it were taken anew at -10, the bar would stop at -55.
    hinge->SetLimits({-45, 45});
    Steps(150);
    EXPECT_NEAR(BarAngle(hinge), -45.0f, 1.5f);
    hinge->SetUseLimits(false);
    Body(hinge->gameObject())->SetAngularDrag(10.0f);
    Steps(200);
    EXPECT_NEAR(BarAngle(hinge), -90.0f, 2.0f);
}

TEST_F(PhysicsJoints, BreakForceMinusOneBreaksAtTheNextStepAndNotifies) {
    GameObject* ball = Ball("ball", {0, -1, 0}, 0.25f);
    auto* recorder = ball->AddComponent<BreakRecorder>();
    auto* hinge = ball->AddComponent<HingeJoint>();
    // Local (0, 1, 0) is the world origin here, so the ball starts at its rest position and has no
    // swing to lose before it can sleep.
    hinge->SetAnchor({0, 1, 0});
    Steps(200);  // at rest long enough to fall asleep
    EXPECT_TRUE(Body(ball)->IsSleeping());
    EXPECT_NEAR(ball->transform()->position().y, -1.0f, 0.01f);
    // The raw pointer must not be used once the joint is gone; the Ref can still be tested and
    // turns false.
    engine::Ref<HingeJoint> ref(hinge);
    // A load's magnitude is at least zero, so a threshold of -1 is exceeded even with no load. The
    // ball is asleep here, and the break must still happen.
    hinge->SetBreakForce(-1.0f);
    EXPECT_TRUE(recorder->forces.empty()) << "nothing happens before the step";
    Steps();
    ASSERT_EQ(recorder->forces.size(), 1u);
    EXPECT_FALSE(ref) << "the broken joint is removed";
    // Ten steps are 0.2 s of free fall, about 0.2 m, which takes the ball from -1 to near -1.2.
    Steps(10);
    EXPECT_LT(ball->transform()->position().y, -1.1f) << "and holds no more";
    EXPECT_EQ(recorder->forces.size(), 1u);
}

TEST_F(PhysicsJoints, JointsBreakWhenTheirLoadExceedsTheBreakForce) {
    // The two strengths lie on either side of the hanging weight, 5 · 9.81 = 49.05 N.
    for (float strength : {40.0f, 60.0f}) {
        engine::Runtime::Reset();
        GameObject* ball = Ball("ball", {0, -1, 0}, 0.25f);
        Body(ball)->SetMass(5.0f);  // hangs with 49 N
        auto* recorder = ball->AddComponent<BreakRecorder>();
        auto* hinge = ball->AddComponent<HingeJoint>();
        hinge->SetAnchor({0, 1, 0});
        hinge->SetBreakForce(strength);
        Steps(50);
        if (strength < 49.05f) {
            ASSERT_EQ(recorder->forces.size(), 1u);
            // The reported force is the load that broke the joint, not the threshold.
            EXPECT_GT(recorder->forces[0], strength);
        } else {
            EXPECT_TRUE(recorder->forces.empty());
            // The hinge pointer is read only in this branch, because a break removes the joint.
            EXPECT_NEAR(hinge->currentForce().magnitude(), 49.05f, 1.0f);
        }
    }
}

TEST_F(PhysicsJoints, ConnectedBodiesHangTogetherAndLettingGoLeavesAWorldAnchor) {
    // A hook link hinged to the world, a block hinged below it.
    GameObject* link = Ball("link", {0, 0, 0}, 0.2f);
    link->AddComponent<HingeJoint>()->SetAxis({0, 0, 1});
    GameObject* block = Box("block", {0, -1, 0}, {0.5f, 0.5f, 0.5f}, true);
    auto* hinge = block->AddComponent<HingeJoint>();
    hinge->SetAxis({0, 0, 1});
    hinge->SetAnchor({0, 0.5f, 0});
    // The block's anchor is at world (0, -0.5, 0). Seen from the link at the origin, that gives
    // the connected anchor's y of -0.5.
    hinge->SetConnectedBody(Body(link));
    EXPECT_NEAR(hinge->connectedAnchor().y, -0.5f, 1e-5f) << "configured from the poses";
    Steps(50);
    EXPECT_NEAR(block->transform()->position().y, -1.0f, 0.02f);
    // The link lets go of the world; the block lets go of the link and stays
    // hinged where its joint was anchored.
    link->GetComponent<HingeJoint>()->SetEnabled(false);
    Body(link)->SetVelocity({3, 0, 0});  // out of the block's way
    hinge->SetConnectedBody(nullptr);
    Steps(50);
    // One second of free fall is about 4.9 m, so a link that was still held would clearly fail
    // this.
    EXPECT_LT(link->transform()->position().y, -2.0f);
    EXPECT_NEAR(block->transform()->TransformPoint({0, 0.5f, 0}).y, -0.5f, 0.02f);
    EXPECT_NEAR(hinge->connectedAnchor().y, -0.5f, 0.02f) << "now a world point";
}

TEST_F(PhysicsJoints, ConnectedBodiesDoNotCollideWithEachOther) {
    GameObject* a = Ball("a", {0, 0, 0}, 0.5f);
    Body(a)->SetIsKinematic(true);
    GameObject* b = Ball("b", {0.3f, 0, 0}, 0.5f);
    // With gravity off and the other ball kinematic, contact between the two is what could push
    // this ball. Their centres are 0.3 apart and their radii add up to 1, so they overlap deeply.
    Body(b)->SetUseGravity(false);
    auto* hinge = b->AddComponent<HingeJoint>();
    hinge->SetConnectedBody(Body(a));
    Steps(20);
    EXPECT_NEAR(b->transform()->position().x, 0.3f, 1e-3f);
    hinge->SetEnableCollision(true);
    Steps(20);
    // The joint still pulls against the contact, so the test asks only that the ball moved.
    EXPECT_NE(b->transform()->position().x, 0.3f);
}

TEST_F(PhysicsJoints, JointsOnTemplatesRebuildOnCopies) {
    GameObject* anchor = Ball("anchor", {0, 0, 0}, 0.2f);
    Body(anchor)->SetIsKinematic(true);
    GameObject* bob = Ball("bob", {0, -1, 0}, 0.2f);
    bob->transform()->SetParent(anchor->transform(), true);
    auto* hinge = bob->AddComponent<HingeJoint>();
    hinge->SetConnectedBody(Body(anchor));
    hinge->SetBreakTorque(100.0f);
    GameObject* copy = engine::Object::Instantiate(anchor, {5, 0, 0}, Quaternion::identity);
    GameObject* copyBob = copy->transform()->GetChild(0)->gameObject();
    auto* copyHinge = copyBob->GetComponent<HingeJoint>();
    ASSERT_NE(copyHinge, nullptr);
    EXPECT_EQ(copyHinge->connectedBody(), Body(copy)) << "references inside the template follow the copy";
    EXPECT_EQ(copyHinge->breakTorque(), 100.0f);
    // A copied bob whose joint was not rebuilt would drop about 1.8 m in these 0.6 s.
    Steps(30);
    EXPECT_NEAR(copyBob->transform()->position().x, 5.0f, 0.02f);
    EXPECT_NEAR(copyBob->transform()->position().y, -1.0f, 0.02f);
}
