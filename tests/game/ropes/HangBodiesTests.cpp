/*
 * Checks the bodies that hang from ropes and the vehicle that carries them. Some tests call a
 * component directly and read the result at once; others run frames so that physics can act on it.
 * The car test joins both, since the car has to be held by a rope first and then released by
 * splitting that rope.
 */
#include "RopeTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "game/ropes/Ball.h"
#include "game/ropes/BallModel.h"
#include "game/ropes/Car.h"
#include "game/ropes/Vehicle.h"

using engine::Vector3;

namespace {

class HangBodies : public ropetest::RopeWorld {};

}  // namespace

TEST_F(HangBodies, BallMovesInThePlaneWithItsOwnMass) {
    auto* go = engine::GameObject::Create("Ball");
    // The object stays inactive while it is put together, so the ball's start-up runs only after
    // mass is set. Activation then copies the mass to the rigidbody, sets the drag and constraint,
    // and clears the spin given above.
    go->SetActive(false);
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetAngularVelocity({0.0f, 0.0f, 4.0f});
    auto* ball = go->AddComponent<Ball>();
    ball->mass = 12.0f;
    go->SetActive(true);
    EXPECT_FLOAT_EQ(rb->mass(), 12.0f);
    EXPECT_FLOAT_EQ(rb->angularDrag(), 0.01f);
    EXPECT_EQ(rb->constraints(), engine::RigidbodyConstraints::FreezePositionZ);
    EXPECT_EQ(rb->angularVelocity(), Vector3::zero);
    // Unconstrained, a speed of 5 along z would carry the ball well away from the plane within ten
    // frames.
    rb->SetVelocity({0.0f, 0.0f, 5.0f});
    Frames(10);
    EXPECT_NEAR(go->transform()->position().z, 0.0f, 1e-4f);
}

TEST_F(HangBodies, BallModelScalesWithTheBodyAndCanHideFromFrameOut) {
    auto* go = engine::GameObject::Create("Skin");
    go->SetTag("StageObject");
    auto* model = go->AddComponent<BallModel>();
    EXPECT_TRUE(model->needReSize);
    model->UpdateSize(1.8f, {1.0f, 2.0f, 1.0f});
    // The size multiplies each axis of the given scale: 1.8 * (1, 2, 1) = (1.8, 3.6, 1.8).
    EXPECT_EQ(go->transform()->localScale(), Vector3(1.8f, 3.6f, 1.8f));
    model->IgnoreFrameOut();
    EXPECT_EQ(go->tag(), "Untagged");
}

TEST_F(HangBodies, DrivingCarAcceleratesAlongItsRightOnceFree) {
    auto* car = MakeBody<Car>({0.0f, 4.0f, 0.0f}, 8.0f);
    car->isDrive = true;
    // Without gravity the freed car does not fall, which leaves the drive as what speeds it up.
    car->MyRb()->SetUseGravity(false);
    auto* rope = MakeRope({0.0f, 8.0f, 0.0f}, car->transform());
    rope->CreateNode();
    Frames(30);
    // Held: it hangs where it is.
    EXPECT_NEAR(car->transform()->position().x, 0.0f, 0.05f);
    // Splits at link 0, passing the rope object's instance id, the id under which the body files
    // its joint.
    rope->Renderer()->Split(0, rope->gameObject()->GetInstanceID());
    Frames(30);
    const float v = car->MyRb()->velocity().x;
    EXPECT_GT(v, 10.0f);  // about 50 m/s² for half a second
    Frames(10);
    EXPECT_GT(car->MyRb()->velocity().x, v);
}

TEST_F(HangBodies, VehicleCarriesStageObjectsAndPutsThemBack) {
    auto* home = engine::GameObject::Create("Home");
    auto* cart = engine::GameObject::Create("Cart");
    auto* vehicle = cart->AddComponent<Vehicle>();
    // Riders are handed back to this transform when they leave, so it has to be set before the
    // first exit.
    vehicle->oyaParent.Reset(home->transform());

    auto* rider = MakeBody({0.0f, 1.0f, 0.0f});
    rider->transform()->SetParent(home->transform(), true);
    // The collider sits on a child of the body, yet the body itself is what must be reparented.
    engine::Collider* skin = rider->transform()->GetChild(0)->gameObject()->GetComponent<engine::Collider>();
    vehicle->OnTriggerStay(*skin);
    EXPECT_EQ(rider->transform()->parent(), cart->transform());
    EXPECT_TRUE(vehicle->IsRiding(rider->GetInstanceID()));
    // A repeated stay must not register the rider twice: the single exit below has to undo both
    // calls.
    vehicle->OnTriggerStay(*skin);  // once only
    vehicle->OnTriggerExit(*skin);
    EXPECT_EQ(rider->transform()->parent(), home->transform());
    EXPECT_FALSE(vehicle->IsRiding(rider->GetInstanceID()));

    // Untagged colliders do not ride.
    auto* crate = engine::GameObject::Create("Crate");
    auto* crateCollider = crate->AddComponent<engine::BoxCollider>();
    vehicle->OnTriggerStay(*crateCollider);
    EXPECT_EQ(crate->transform()->parent(), nullptr);
}
