/*
 * Checks Rigidbody by applying forces, velocities or moves, advancing the simulation with Steps()
 * and comparing the result with a formula. The pattern rests on a split in time: added forces and
 * kinematic move targets are stored when called and take effect at the next step. Most formula
 * tests start from Floating(), which removes gravity and angular drag so that the applied input is
 * all that moves the body. Others cover mass properties taken from child colliders, sleeping and
 * waking, and state kept through deactivation and copying.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Vector3.h"
#include "engine/physics/PhysicsTestSupport.h"

using engine::ForceMode;
using engine::GameObject;
using engine::Physics;
using engine::Quaternion;
using engine::Rigidbody;
using engine::RigidbodyConstraints;
using engine::Vector3;
using physicstest::PhysicsTest;

namespace {

// Must equal the time that one Steps() call simulates, since the expected values below are
// computed from it.
constexpr float kStep = 0.02f;

// A weightless-world body: gravity off, so only what a test adds moves it.
class PhysicsBody : public PhysicsTest {
protected:
    // The default mass of 2 and radius of 0.5 are part of what the tests expect: the force cases
    // divide by 2 and the torque cases by the resulting inertia of 0.2. Changing either means
    // reworking those numbers.
    Rigidbody* Floating(const Vector3& at = {0, 50, 0}, float mass = 2.0f, float radius = 0.5f) {
        Rigidbody* rb = Body(Ball("body", at, radius));
        rb->SetUseGravity(false);
        rb->SetMass(mass);
        rb->SetAngularDrag(0.0f);
        return rb;
    }
};

}  // namespace

TEST_F(PhysicsBody, FreeFallFollowsTheIntegratedFormula) {
    Rigidbody* rb = Body(Ball("ball", {0, 100, 0}));
    Steps(50);
    // Semi-implicit Euler over n sub-steps of h: y = y0 - g·h²·n(n+1)/2.
    const double h = kStep / Physics::substeps();
    // With n·h = 1 s the fall comes to 4.905 · (1 + 1/n), slightly more than the textbook 4.905.
    // The looser check below allows 0.02 m of excess, which takes n of at least 246, or five
    // sub-steps per step.
    const double n = 50.0 * Physics::substeps();
    EXPECT_NEAR(rb->velocity().y, -9.81, 1e-3);
    EXPECT_NEAR(rb->transform()->position().y, 100.0 - 9.81 * h * h * n * (n + 1) / 2, 2e-3);
    // ... which is the textbook fall within a centimetre after one second.
    EXPECT_NEAR(rb->transform()->position().y, 100.0 - 0.5 * 9.81, 0.02);
    EXPECT_EQ(rb->transform()->position().x, 0.0f);
}

TEST_F(PhysicsBody, ForceModesChangeVelocityByTheirFormula) {
    struct Case {
        ForceMode mode;
        float expected;  // Δv of a 2 kg body for 10 units along x, one 0.02 s step
    };
    // Force and Acceleration are multiplied by the step time, and Force and Impulse are divided by
    // the mass. For 10 units this gives 0.1, 0.2, 5 and 10 in the order listed.
    const Case cases[] = {
        {ForceMode::Force, 10 * kStep / 2},
        {ForceMode::Acceleration, 10 * kStep},
        {ForceMode::Impulse, 10.0f / 2},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.mode));
        engine::Runtime::Reset();
        Rigidbody* rb = Floating();
        rb->AddForce({10, 0, 0}, c.mode);
        EXPECT_EQ(rb->velocity(), Vector3::zero) << "forces act at the step, not at once";
        Steps();
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-5f);
        // A second step with no new force must leave the velocity alone; a force that stayed
        // stored would double it.
        Steps();
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-5f) << "nothing carries over to the next step";
    }
}

TEST_F(PhysicsBody, ForcesAddedBetweenStepsAddUp) {
    Rigidbody* rb = Floating();
    rb->AddForce({10, 0, 0}, ForceMode::Acceleration);
    rb->AddForce({10, 0, 0}, ForceMode::Acceleration);
    rb->AddForce({0, 3, 0}, ForceMode::VelocityChange);
    // The body has not been turned, so its own z axis is still the world's and the push shows up
    // in z alone.
    rb->AddRelativeForce({0, 0, 4}, ForceMode::VelocityChange);
    Steps();
    EXPECT_NEAR(rb->velocity().x, 2 * 10 * kStep, 1e-5f);
    EXPECT_NEAR(rb->velocity().y, 3.0f, 1e-5f);
    EXPECT_NEAR(rb->velocity().z, 4.0f, 1e-5f);
}

TEST_F(PhysicsBody, TorqueModesUseTheInertiaOfTheColliders) {
    // Solid ball, 2 kg, r = 0.5: I = 0.4·m·r² = 0.2 kg·m².
    struct Case {
        ForceMode mode;
        float torque;
        float expected;
    };
    // Mirrors the linear cases with the inertia of 0.2 in place of the mass: a Force torque of 1
    // gives 1 · 0.02 / 0.2 = 0.1 rad/s, while the Acceleration and VelocityChange modes ignore the
    // inertia.
    const Case cases[] = {
        {ForceMode::Force, 1.0f, 1.0f * kStep / 0.2f},
        {ForceMode::Acceleration, 3.0f, 3.0f * kStep},
        {ForceMode::Impulse, 1.0f, 1.0f / 0.2f},
        {ForceMode::VelocityChange, 3.0f, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.mode));
        engine::Runtime::Reset();
        Rigidbody* rb = Floating();
        // Confirms the inertia that the expected values divide by, after Floating() has changed
        // the mass.
        EXPECT_NEAR(rb->inertiaTensor().x, 0.2f, 1e-6f);
        rb->AddTorque({0, 0, c.torque}, c.mode);
        Steps();
        EXPECT_NEAR(rb->angularVelocity().z, c.expected, 1e-4f);
        EXPECT_NEAR(rb->angularVelocity().x, 0.0f, 1e-6f);
    }
}

TEST_F(PhysicsBody, AngularSpeedIsCappedAtMaxAngularVelocity) {
    Rigidbody* rb = Floating();
    EXPECT_EQ(rb->maxAngularVelocity(), 7.0f);
    rb->AddTorque({0, 0, 1000}, ForceMode::VelocityChange);
    Steps();
    EXPECT_NEAR(rb->angularVelocity().magnitude(), 7.0f, 1e-4f);
    rb->SetMaxAngularVelocity(50.0f);
    // This torque acts about y while the body still spins at 7 about z. The cap applies to the
    // length of the whole vector, so the result is 50 in total and not 50 per axis.
    rb->AddTorque({0, 1000, 0}, ForceMode::VelocityChange);
    Steps();
    EXPECT_NEAR(rb->angularVelocity().magnitude(), 50.0f, 1e-3f);
}

TEST_F(PhysicsBody, ExplosionFallsOffLinearlyToTheRadius) {
    struct Case {
        Vector3 at;
        float radius;
        float upwards;
        Vector3 expected;
    };
    // Raising the effect by 1 moves the push's origin down to y = 49, so a body at (1, 50, 0) is
    // pushed equally along x and y. The strength still uses the distance of 1 to the unlowered
    // centre: 7.5 split over two axes is about 5.3 each. Falloff from the lowered point would give
    // a total of only about 6.5.
    const float s = 7.5f / std::sqrt(2.0f);
    const Case cases[] = {
        {{1, 50, 0}, 4.0f, 0.0f, {7.5f, 0, 0}},   // 10 × (1 − 1/4)
        {{0, 50, 3}, 4.0f, 0.0f, {0, 0, 2.5f}},   // 10 × (1 − 3/4)
        {{1, 50, 0}, 4.0f, 1.0f, {s, s, 0}},      // centre lowered by 1: pushed up too
        {{5, 50, 0}, 4.0f, 0.0f, {0, 0, 0}},      // beyond the radius
        {{9, 50, 0}, 0.0f, 0.0f, {10, 0, 0}},     // radius 0: full strength anywhere
    };
    for (const Case& c : cases) {
        engine::Runtime::Reset();
        Rigidbody* rb = Floating(c.at);
        // Distance counts from the body's centre and not its surface: the ball at x = 1 gets 7.5,
        // where its surface at 0.5 would give 8.75.
        rb->AddExplosionForce(10.0f, {0, 50, 0}, c.radius, c.upwards, ForceMode::VelocityChange);
        Steps();
        const Vector3 v = rb->velocity();
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << c.at.x << "," << c.at.z;
        EXPECT_NEAR(v.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(v.z, c.expected.z, 1e-4f);
    }
}

TEST_F(PhysicsBody, DragSlowsEverySubstep) {
    Rigidbody* rb = Floating();
    rb->SetDrag(1.0f);
    rb->SetVelocity({10, 0, 0});
    Steps();
    const double h = kStep / Physics::substeps();
    // Drag multiplies the velocity by (1 - drag · h) once per sub-step. With 4 sub-steps, for
    // example, h is 0.005 and 10 becomes 9.8015, against 9.8 if it were applied once per step.
    EXPECT_NEAR(rb->velocity().x, 10.0 * std::pow(1.0 - h, Physics::substeps()), 1e-4);
}

TEST_F(PhysicsBody, FrozenAxesDoNotMove) {
    Rigidbody* rb = Floating();
    rb->SetConstraints(RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotation);
    rb->AddForce({1, 1, 1}, ForceMode::VelocityChange);
    rb->AddTorque({1, 1, 1}, ForceMode::VelocityChange);
    Steps(5);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);
    // The frozen components are compared exactly: they must stay untouched, not merely small.
    EXPECT_EQ(rb->velocity().z, 0.0f);
    EXPECT_EQ(rb->transform()->position().z, 0.0f);
    EXPECT_EQ(rb->angularVelocity(), Vector3::zero);
    EXPECT_EQ(rb->transform()->rotation(), Quaternion::identity);
}

TEST_F(PhysicsBody, MovingTheTransformTeleportsAndKeepsVelocity) {
    Rigidbody* rb = Floating();
    rb->SetVelocity({1, 0, 0});
    Steps();
    // The jump must not be read as motion, which would amount to about 250 m/s along x. The next
    // step continues from the new place at the old velocity and ends at 5.02.
    rb->transform()->SetPosition({5, 5, 5});
    Steps();
    EXPECT_NEAR(rb->transform()->position().x, 5.0f + kStep, 1e-4f);
    EXPECT_NEAR(rb->transform()->position().y, 5.0f, 1e-5f);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);
}

TEST_F(PhysicsBody, BodiesBelowAMovingParentAreCarriedAlong) {
    GameObject* parent = Make("parent", {0, 50, 0});
    Rigidbody* rb = Floating();
    // The false skips keeping the world position; the local position set next puts the body at
    // world (1, 50, 0).
    rb->transform()->SetParent(parent->transform(), false);
    rb->transform()->SetLocalPosition({1, 0, 0});
    Steps();
    parent->transform()->SetPosition({10, 50, 0});
    Steps();
    EXPECT_NEAR(rb->transform()->position().x, 11.0f, 1e-4f);
    // The body's own motion is kept in the world, not reapplied through the parent.
    rb->SetVelocity({0, 1, 0});
    Steps();
    EXPECT_NEAR(rb->transform()->position().x, 11.0f, 1e-4f);
    // One step at 1 m/s adds 0.02. Applying the motion a second time through the parent would show
    // up as 50.04.
    EXPECT_NEAR(rb->transform()->position().y, 50.0f + kStep, 1e-4f);
}

TEST_F(PhysicsBody, KinematicBodiesGlideToMoveTargets) {
    Rigidbody* rb = Body(Ball("kinematic", {0, 0, 0}));
    rb->SetIsKinematic(true);
    Steps(3);
    EXPECT_EQ(rb->transform()->position(), Vector3::zero) << "no gravity on kinematic bodies";
    // Only stores a target: position() answers it at once, while the transform stays put until the
    // step.
    rb->MovePosition({1, 0, 0});
    EXPECT_EQ(rb->position(), Vector3(1, 0, 0)) << "position answers the pending target";
    EXPECT_EQ(rb->transform()->position(), Vector3::zero);
    rb->MoveRotation(Quaternion::Euler(0, 0, 90));
    Steps();
    EXPECT_NEAR(rb->transform()->position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(rb->transform()->eulerAngles().z, 90.0f, 1e-3f);
    // The velocity follows from the move itself, 1 m in one 0.02 s step, so 50 m/s.
    EXPECT_NEAR(rb->velocity().x, 1.0f / kStep, 1e-2f);
}

TEST_F(PhysicsBody, KinematicMovesPushDynamicBodies) {
    Rigidbody* pusher = Body(Box("pusher", {0, 0, 0}, {1, 1, 1}, true));
    pusher->SetIsKinematic(true);
    Rigidbody* ball = Body(Ball("ball", {1.2f, 0, 0}, 0.5f));
    ball->SetUseGravity(false);
    for (int i = 1; i <= 10; ++i) {
        // The targets are absolute, 0.05 further each step, which is a speed of 2.5 m/s. The
        // pusher's face starts 0.2 short of the ball and ends at x = 1, so a ball pushed ahead of
        // it has its centre near 1.5; the bound of 1.45 allows for slight overlap.
        pusher->MovePosition({0.05f * i, 0, 0});
        Steps();
    }
    EXPECT_GT(ball->transform()->position().x, 1.45f);
    EXPECT_GT(ball->velocity().x, 0.5f);
}

TEST_F(PhysicsBody, CentreOfMassAndInertiaComeFromChildColliders) {
    GameObject* root = Make("root", {0, 50, 0});
    Rigidbody* rb = root->AddComponent<Rigidbody>();
    // Nine kilograms split 8 : 1 by volume gives whole masses of 8 and 1 for the sums below.
    rb->SetMass(9.0f);
    GameObject* big = Make("big", {0, 50, 0});
    big->transform()->SetParent(root->transform(), true);
    big->AddComponent<engine::SphereCollider>()->SetRadius(1.0f);
    GameObject* small = Make("small", {3, 50, 0});
    small->transform()->SetParent(root->transform(), true);
    small->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    // Volumes 8 : 1, so the centre sits a ninth of the way.
    EXPECT_NEAR(rb->centerOfMass().x, 3.0f / 9.0f, 1e-5f);
    EXPECT_NEAR(rb->worldCenterOfMass().y, 50.0f, 1e-5f);
    // About z: each sphere 0.4·m·r² plus m·d² (8 kg at 1/3, 1 kg at 8/3).
    const float expected = 0.4f * 8 * 1 + 8 * (1.0f / 9) + 0.4f * 1 * 0.25f + 1 * (64.0f / 9);
    // The four terms are 3.2 + 0.889 + 0.1 + 7.111 = 11.3.
    EXPECT_NEAR(rb->inertiaTensor().z, expected, 1e-3f);
    // The body turns about that centre: spinning it does not move the centre.
    rb->SetUseGravity(false);
    rb->SetAngularVelocity({0, 0, 2});
    // Ten steps at 2 rad/s turn the body by about 0.4 rad. If it turned about the root's origin
    // instead, the centre's x would drop from 0.333 to about 0.307, well outside the tolerance.
    Steps(10);
    EXPECT_NEAR(rb->worldCenterOfMass().x, 3.0f / 9.0f, 1e-3f);
}

TEST_F(PhysicsBody, RestingBodiesFallAsleepAndWakeWhenPushed) {
    Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody* rb = Body(Ball("ball", {0, 0.5f, 0}));
    Steps(200);
    EXPECT_TRUE(rb->IsSleeping());
    rb->AddForce({2, 0, 0}, ForceMode::VelocityChange);
    // Waking happens in the AddForce call itself, although the velocity changes only at the step.
    EXPECT_FALSE(rb->IsSleeping());
    Steps();
    EXPECT_GT(rb->velocity().x, 1.0f);
}

TEST_F(PhysicsBody, RemovingTheFloorWakesWhatRestsOnIt) {
    GameObject* floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody* rb = Body(Ball("ball", {0, 0.5f, 0}));
    Steps(200);
    // The test means something only if the ball is asleep, because an awake one would fall anyway.
    ASSERT_TRUE(rb->IsSleeping());
    // Nothing touches the ball directly here, so losing its support has to wake it; asleep, it
    // would stay at 0.5. Ten steps of falling bring it to about 0.3.
    floor->SetActive(false);
    Steps(10);
    EXPECT_LT(rb->transform()->position().y, 0.4f);
}

TEST_F(PhysicsBody, StateSurvivesDisableAndTemplateCopies) {
    Rigidbody* rb = Floating();
    rb->SetVelocity({0, 2, 0});
    rb->SetDrag(0.5f);
    rb->gameObject()->SetActive(false);
    EXPECT_EQ(rb->velocity(), Vector3(0, 2, 0));
    rb->gameObject()->SetActive(true);
    EXPECT_EQ(rb->velocity(), Vector3(0, 2, 0));
    // No step runs anywhere in this test, so the copied state can be compared exactly. The gravity
    // flag and the mass checked below were set in Floating().
    GameObject* copy = engine::Object::Instantiate(rb->gameObject());
    Rigidbody* crb = Body(copy);
    ASSERT_NE(crb, nullptr);
    EXPECT_EQ(crb->velocity(), Vector3(0, 2, 0));
    EXPECT_EQ(crb->drag(), 0.5f);
    EXPECT_FALSE(crb->useGravity());
    EXPECT_EQ(crb->mass(), 2.0f);
}
