// The 3D physics on a stage-like world: six ropes of hinged links holding
// three 5 kg balls, ten pins on a floor. The same bodies are stepped through
// the engine (components, sync, contact reports) and by bare Bullet, so the
// engine's own cost shows as the ratio of the two.

#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kStep = 0.02f;
// Used by the stretch benchmark only; the stage spreads its links evenly over each rope's length.
// Links of radius 0.15 are 0.30 across, which leaves a gap of 0.05.
constexpr float kLinkSpacing = 0.35f;
constexpr float kLinkRadius = 0.15f;
constexpr float kLinkMass = 1.0f;
constexpr float kBallMass = 5.0f;
// The engine takes this as a layer number, the bare world as bit 1 << 8, which is 256.
constexpr int kRopeLayer = 8;
constexpr int kStepsPerWorld = 150;  // the world is rebuilt (untimed) after these
// At 0.02 s a step, the balls hang for 1 s and then have 2 s to fall before the rebuild.
constexpr int kCutAtStep = 50;       // the balls' joints go then, and the balls fall on the pins

// hook is a world position, and ball is an index from 0 to 2 into the balls that both stages build
// in the order of BallPosition.
struct RopeSpec {
    Vector3 hook;
    int links;
    int ball;
};

// Three groups of two ropes; each pair meets at its ball, swinging from a
// start off to one side.
std::vector<RopeSpec> Ropes() {
    // The ropes have 96 links together, so with 3 balls and 10 pins each stage moves 109 bodies.
    return {{{-7, 10, 0}, 12, 0}, {{-3, 10, 0}, 14, 0}, {{-1, 11, 0}, 16, 1},
            {{3, 11, 0}, 18, 1},  {{4, 12, 0}, 20, 2},  {{8, 12, 0}, 16, 2}};
}

// The balls hang at x -3.5, 2.5 and 8.5, all at height 5.
Vector3 BallPosition(int ball) { return {-5.0f + 6.0f * static_cast<float>(ball) + 1.5f, 5.0f, 0}; }

Vector3 LinkPosition(const RopeSpec& rope, int k) {
    // Straight from the hook towards the ball's top.
    const Vector3 end = BallPosition(rope.ball) + Vector3(0, 0.5f, 0);
    // The half step centres each link in its share of the rope. With 12 links t runs from about
    // 0.042 to 0.958, so half a spacing is left at the hook and at the ball.
    const float t = (static_cast<float>(k) + 0.5f) / static_cast<float>(rope.links);
    return Vector3::LerpUnclamped(rope.hook, end, t);
}

// ---- through the engine ----------------------------------------------------------------

std::vector<engine::HingeJoint*> g_holds;

// Call it on a freshly reset runtime, as it adds a whole stage to whatever is there. Sizes, masses
// and positions have to stay equal to those in BuildBareStage, or the ratio of the two timings
// means nothing.
void BuildEngineStage() {
    // The old pointers belong to the stage before the reset and must not be used again.
    g_holds.clear();
    GameObject* floor = GameObject::Create("floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    // Full sizes here, against half extents in the bare stage. With its centre at -0.5 and a
    // height of 1, the floor's top lies at y 0.
    floor->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 6});
    for (int i = 0; i < 10; ++i) {
        GameObject* pin = GameObject::Create("pin");
        // The pins stand at x -9 to 9, two apart; the centre height of 0.6 is half their 1.2, so
        // they start just touching the floor.
        pin->transform()->SetPosition({-9.0f + 2.0f * static_cast<float>(i), 0.6f, 0});
        auto* capsule = pin->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.2f);
        capsule->SetHeight(1.2f);
        pin->AddComponent<engine::Rigidbody>()->SetMass(0.3f);
    }
    std::vector<engine::Rigidbody*> balls;
    for (int b = 0; b < 3; ++b) {
        GameObject* ball = GameObject::Create("ball");
        ball->transform()->SetPosition(BallPosition(b));
        ball->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        auto* rb = ball->AddComponent<engine::Rigidbody>();
        rb->SetMass(kBallMass);
        balls.push_back(rb);
    }
    for (const RopeSpec& rope : Ropes()) {
        // Null for the first link, which is therefore hinged to the world; each later link is
        // hinged to the one before it.
        engine::Rigidbody* above = nullptr;
        for (int k = 0; k < rope.links; ++k) {
            GameObject* link = GameObject::Create("link");
            link->SetLayer(kRopeLayer);
            link->transform()->SetPosition(LinkPosition(rope, k));
            link->AddComponent<engine::SphereCollider>()->SetRadius(kLinkRadius);
            auto* rb = link->AddComponent<engine::Rigidbody>();
            rb->SetMass(kLinkMass);
            auto* hinge = link->AddComponent<engine::HingeJoint>();
            hinge->SetAxis({0, 0, 1});
            hinge->SetConnectedBody(above);
            // Only the first link needs this anchor: it places the pivot at the hook, expressed in
            // the link's own space.
            if (!above) hinge->SetAnchor(link->transform()->InverseTransformPoint(rope.hook));
            above = rb;
        }
        GameObject* ball = balls[static_cast<size_t>(rope.ball)]->gameObject();
        // A ball gets one such joint per rope, so two in all, both at its top. After the link loop
        // above is the rope's last link.
        auto* hold = ball->AddComponent<engine::HingeJoint>();
        hold->SetAxis({0, 0, 1});
        hold->SetAnchor({0, 0.5f, 0});
        hold->SetConnectedBody(above);
        g_holds.push_back(hold);
    }
    // Links pass through each other, within a rope and between ropes, but still collide with
    // balls, pins and floor. The bare stage gets the same effect from its masks.
    engine::Physics::IgnoreLayerCollision(kRopeLayer, kRopeLayer);
}

void BM_PhysicsStageStepEngine(benchmark::State& state) {
    engine::Runtime::Reset();
    BuildEngineStage();
    int steps = 0;
    for (auto _ : state) {
        // The rebuild is untimed, so the average covers only steps, over the same mix of hanging
        // and falling.
        if (steps == kStepsPerWorld) {
            state.PauseTiming();
            engine::Runtime::Reset();
            BuildEngineStage();
            steps = 0;
            state.ResumeTiming();
        }
        // A limit below zero is under any load a joint can carry, so all six holds give way and
        // the balls drop.
        if (steps == kCutAtStep)
            for (engine::HingeJoint* hold : g_holds) hold->SetBreakForce(-1.0f);
        engine::Runtime::Get().Frame(kStep);
        ++steps;
    }
    engine::Runtime::Reset();
    engine::Physics::ResetSettings();
}
BENCHMARK(BM_PhysicsStageStepEngine)->Unit(benchmark::kMicrosecond);

// ---- bare Bullet ---------------------------------------------------------------------------

struct BareWorld {
    // The order of these members matters: the dispatcher takes the address of config, and the
    // world takes the addresses of all four above it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // Declared after the world and in order of use, so destruction runs backwards: joints, then
    // static objects and bodies, then the shapes they point to.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;
    // Borrowed pointers into joints, valid only as long as their entries there.
    std::vector<btTypedConstraint*> holds;

    // Iterations and bounce threshold are read from the engine's settings, so both benchmarks ask
    // the solver for the same work.
    BareWorld() {
        world.setGravity(btVector3(0, -9.81f, 0));
        btContactSolverInfo& info = world.getSolverInfo();
        info.m_numIterations = engine::Physics::defaultSolverIterations();
        info.m_restitutionVelocityThreshold = engine::Physics::bounceThreshold();
        info.m_splitImpulsePenetrationThreshold = 0.0f;
    }
    // The world holds plain pointers, so everything is taken out of it, joints first, before the
    // vectors free the objects.
    ~BareWorld() {
        for (auto& j : joints) world.removeConstraint(j.get());  // a no-op for those already removed
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& s : statics) world.removeCollisionObject(s.get());
    }
    // Takes ownership of the shape and returns a borrowed pointer that is good for the life of
    // this BareWorld.
    btRigidBody* AddBody(std::unique_ptr<btCollisionShape> shape, float mass, const btVector3& at, int group,
                         int mask) {
        btVector3 inertia;
        shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        auto body = std::make_unique<btRigidBody>(info);
        // There is no motion state to supply a start pose, so it is set here, before the body
        // enters the world and its bounds are computed.
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        body->setDamping(0, 0.05f);
        body->setSleepingThresholds(0.1f, 0.1f);
        body->setContactProcessingThreshold(0.0f);
        world.addRigidBody(body.get(), group, mask);
        // Moving the unique_ptr leaves the shape at its address, so the body's pointer to it stays
        // valid.
        shapes.push_back(std::move(shape));
        bodies.push_back(std::move(body));
        return bodies.back().get();
    }
    // Joins the bodies at one world point, converted into each body's own frame. Bullet hinges
    // turn about the frame's z axis, so identity rotations give the engine stage's axis (0, 0, 1)
    // as long as the bodies are still unrotated. A null b means the fixed world body, for which
    // the world point is used as it is.
    void Hinge(btRigidBody& a, btRigidBody* b, const btVector3& worldPoint) {
        const btVector3 inA = a.getWorldTransform().inverse() * worldPoint;
        btTransform frameA(btQuaternion::getIdentity(), inA);
        btTransform frameB(btQuaternion::getIdentity(),
                           b ? b->getWorldTransform().inverse() * worldPoint : worldPoint);
        auto hinge = std::make_unique<btHingeConstraint>(a, b ? *b : btTypedConstraint::getFixedBody(), frameA,
                                                         frameB, false);
        // True turns off collisions between the two joined bodies.
        world.addConstraint(hinge.get(), true);
        joints.push_back(std::move(hinge));
    }
};

btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }

std::unique_ptr<BareWorld> BuildBareStage() {
    auto w = std::make_unique<BareWorld>();
    // Bullet tests a pair only if each group is in the other's mask. Two links fail, as 256 is
    // missing from notRope, while a link and a body of group 1 with mask all pass.
    const int all = -1, rope = 1 << kRopeLayer, notRope = ~rope;
    auto floorShape = std::make_unique<btBoxShape>(btVector3(20, 0.5f, 3));
    auto floor = std::make_unique<btCollisionObject>();
    floor->setCollisionShape(floorShape.get());
    floor->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    floor->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    floor->setContactProcessingThreshold(0.0f);
    w->world.addCollisionObject(floor.get(), 1, all);
    w->shapes.push_back(std::move(floorShape));
    w->statics.push_back(std::move(floor));
    // Bullet's capsule height leaves out the round ends: 1.2 - 2 * 0.2 = 0.8 matches the engine's
    // pins.
    for (int i = 0; i < 10; ++i)
        w->AddBody(std::make_unique<btCapsuleShape>(0.2f, 0.8f), 0.3f,
                   btVector3(-9.0f + 2.0f * static_cast<float>(i), 0.6f, 0), 1, all);
    std::vector<btRigidBody*> balls;
    for (int b = 0; b < 3; ++b)
        balls.push_back(w->AddBody(std::make_unique<btSphereShape>(0.5f), kBallMass, Bt(BallPosition(b)), 1, all));
    for (const RopeSpec& layout : Ropes()) {
        btRigidBody* above = nullptr;
        for (int k = 0; k < layout.links; ++k) {
            const btVector3 at = Bt(LinkPosition(layout, k));
            btRigidBody* link =
                w->AddBody(std::make_unique<btSphereShape>(kLinkRadius), kLinkMass, at, rope, notRope);
            // The first link pivots at the hook, the others at their own centre.
            w->Hinge(*link, above, above ? at : Bt(layout.hook));
            above = link;
        }
        btRigidBody* ball = balls[static_cast<size_t>(layout.ball)];
        w->Hinge(*ball, above, ball->getWorldTransform().getOrigin() + btVector3(0, 0.5f, 0));
        // Hinge has just appended this joint, so it is the last one in the list.
        w->holds.push_back(w->joints.back().get());
    }
    return w;
}

void BM_PhysicsStageStepBareBullet(benchmark::State& state) {
    auto world = BuildBareStage();
    const int substeps = engine::Physics::substeps();
    // One engine frame is split into equal parts; with 4 sub-steps h would be 0.005 s.
    const float h = kStep / static_cast<float>(substeps);
    int steps = 0;
    for (auto _ : state) {
        if (steps == kStepsPerWorld) {
            state.PauseTiming();
            // The new stage is complete before the assignment destroys the old one, and neither is
            // timed.
            world = BuildBareStage();
            steps = 0;
            state.ResumeTiming();
        }
        if (steps == kCutAtStep) {
            for (btTypedConstraint* hold : world->holds) {
                // The joint leaves the world but stays owned by joints until the stage is
                // destroyed.
                world->world.removeConstraint(hold);
                // Removing a constraint does not wake sleeping bodies, so both are activated, or a
                // resting ball could stay in the air.
                hold->getRigidBodyA().activate(true);
                hold->getRigidBodyB().activate(true);
            }
            world->holds.clear();
        }
        // With a maximum of 0 sub-steps Bullet does no splitting of its own and advances exactly
        // once by h.
        for (int i = 0; i < substeps; ++i) world->world.stepSimulation(h, 0, h);
        ++steps;
    }
}
BENCHMARK(BM_PhysicsStageStepBareBullet)->Unit(benchmark::kMicrosecond);

// ---- rope stretch -----------------------------------------------------------------------------

// A chain of 12 links holding a 5 kg ball, hung straight and left to settle;
// the stretch is how much longer the hook-to-ball distance is than the chain.
// Arguments: sub-steps, solver iterations (0, 0: the defaults), link mass in
// grams (light links against a heavy ball are the hard case for the solver).
void BM_PhysicsRopeStretch(benchmark::State& state) {
    const int substeps = static_cast<int>(state.range(0));
    const int iterations = static_cast<int>(state.range(1));
    // 100 grams become 0.1 kg, a fiftieth of the ball's mass.
    const float linkMass = static_cast<float>(state.range(2)) / 1000.0f;
    double stretch = 0.0;
    for (auto _ : state) {
        engine::Runtime::Reset();
        // Settings outlast a run, so they go back to the defaults first; an argument of 0 then
        // leaves its default in place.
        engine::Physics::ResetSettings();
        if (substeps > 0) engine::Physics::SetSubsteps(substeps);
        if (iterations > 0) engine::Physics::SetDefaultSolverIterations(iterations);
        const Vector3 hook{0, 10, 0};
        constexpr int kLinks = 12;
        engine::Rigidbody* above = nullptr;
        for (int k = 0; k < kLinks; ++k) {
            GameObject* link = GameObject::Create("link");
            link->SetLayer(kRopeLayer);
            // Link centres lie half a spacing below the hook and then one spacing apart: y 9.825,
            // 9.475 and so on.
            link->transform()->SetPosition(hook - Vector3(0, kLinkSpacing * (static_cast<float>(k) + 0.5f), 0));
            link->AddComponent<engine::SphereCollider>()->SetRadius(kLinkRadius);
            auto* rb = link->AddComponent<engine::Rigidbody>();
            rb->SetMass(linkMass);
            auto* hinge = link->AddComponent<engine::HingeJoint>();
            hinge->SetAxis({0, 0, 1});
            // Half a spacing above the centre, the first pivot falls exactly on the hook at y 10,
            // and the next ones midway between two links, at 9.65, 9.30 and so on.
            hinge->SetAnchor({0, kLinkSpacing * 0.5f, 0});
            hinge->SetConnectedBody(above);
            above = rb;
        }
        GameObject* ball = GameObject::Create("ball");
        const float length = kLinkSpacing * kLinks;
        // The chain is 12 * 0.35 = 4.2 long, so the ball's centre starts at y 5.3 and its top at
        // 5.8, where the last link's share ends. Nothing is stretched at the start.
        ball->transform()->SetPosition(hook - Vector3(0, length + 0.5f, 0));
        ball->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        auto* rb = ball->AddComponent<engine::Rigidbody>();
        rb->SetMass(kBallMass);
        auto* hold = ball->AddComponent<engine::HingeJoint>();
        hold->SetAxis({0, 0, 1});
        hold->SetAnchor({0, 0.5f, 0});
        hold->SetConnectedBody(above);
        engine::Physics::IgnoreLayerCollision(kRopeLayer, kRopeLayer);
        // 100 frames of 0.02 s give the rope 2 s to settle.
        for (int i = 0; i < 100; ++i) engine::Runtime::Get().Frame(kStep);
        const Vector3 top = ball->transform()->TransformPoint({0, 0.5f, 0});
        // In percent of the chain: a distance of 4.242 gives 0.042 / 4.2, or 1. Only the last
        // iteration's value is kept.
        stretch = (Vector3::Distance(hook, top) - length) / length * 100.0;
    }
    state.counters["stretch_percent"] = stretch;
    // Read back before the reset below, so runs with arguments of 0 show the values that really
    // applied.
    state.counters["substeps"] = engine::Physics::substeps();
    state.counters["iterations"] = engine::Physics::defaultSolverIterations();
    state.counters["link_kg"] = linkMass;
    engine::Runtime::Reset();
    engine::Physics::ResetSettings();
}
// One iteration is enough, as the result of interest is the stretch counter; the reported time
// also includes building the rope.
BENCHMARK(BM_PhysicsRopeStretch)
    ->Args({0, 0, 1000})
    ->Args({0, 0, 100})
    ->Args({4, 10, 100})
    ->Args({4, 30, 100})
    ->Args({10, 10, 100})
    ->Args({6, 10, 100})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
