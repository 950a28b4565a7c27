/*
 * Checks how pins react to being hit: the throw formulas, the decision to knock, the coins paid
 * and the flat 2D pins. The formulas are called directly, while the contact tests pass made-up
 * collisions straight to OnCollisionEnter, so no bodies have to meet. The fixtures assemble a pin
 * while its root is inactive, so that it wakes with its body and model in place. A knocked pin
 * ignores further contacts, so the order of hits within a test matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "framework/economy/MoneyManager.h"
#include "game/stages/BasePin.h"
#include "game/stages/StageTestSupport.h"
#include "game/stages/Target.h"
#include "game/stages/Target2d.h"
#include "game/stages/TargetModel.h"

using gametest::GameTest;
using engine::Vector3;

namespace {

struct ThrowCase {
    float power;
    bool overKnock;
    float speed;
    float spin;
};

class PinThrow : public ::testing::TestWithParam<ThrowCase> {};

}  // namespace

// Throw speed lerp(8, 35) or lerp(20, 70) by power / 35, clamped; spin 1000
// or lerp(800, 1500).
TEST_P(PinThrow, GrowsWithTheHitUpToFullPower) {
    const ThrowCase c = GetParam();
    const Vector3 dir = Vector3(1, 0.2f, 0).normalized();
    // The throw bends the direction away from dir, so just the length is compared here; the
    // direction has its own test below.
    EXPECT_NEAR(Target3d::ThrowVelocity(dir, c.power, c.overKnock).magnitude(), c.speed, 1e-3f);
    EXPECT_NEAR(Target3d::ThrowSpin(dir, c.power, c.overKnock).magnitude(), c.spin, 1e-2f);
}

// Power 15 gives 8 + 27 * 15 / 35 = 19.5714. An over-knock at 17.5 is halfway, so its speed is 45
// and its spin 1150. Powers of 80 and 200 give the same as 35, because the ratio is clamped at 1.
INSTANTIATE_TEST_SUITE_P(PinThrowCases, PinThrow,
                         ::testing::Values(ThrowCase{0, false, 8, 1000}, ThrowCase{15, false, 19.5714f, 1000},
                                           ThrowCase{35, false, 35, 1000}, ThrowCase{80, false, 35, 1000},
                                           ThrowCase{0, true, 20, 800}, ThrowCase{17.5f, true, 45, 1150},
                                           ThrowCase{35, true, 70, 1500}, ThrowCase{200, true, 70, 1500}));

TEST(PinThrowDirection, NormalPinsFlyUpAndTowardsTheCameraOverKnockPinsMostlyUp) {
    const Vector3 dir(1, 0, 0);
    // A hit along x is thrown along (1, 1, -1), whose length is sqrt(3), so each part has the size
    // 1 / sqrt(3). Negative z is towards the camera.
    const Vector3 normal = Target3d::ThrowVelocity(dir, 35, false).normalized();
    EXPECT_NEAR(normal.x, 1 / std::sqrt(3.0f), 1e-4f);
    EXPECT_NEAR(normal.y, 1 / std::sqrt(3.0f), 1e-4f);
    EXPECT_NEAR(normal.z, -1 / std::sqrt(3.0f), 1e-4f);
    // Here the direction is (1, 5, 0) with length sqrt(26): five parts up for one along the hit,
    // and nothing towards the camera.
    const Vector3 over = Target3d::ThrowVelocity(dir, 35, true).normalized();
    EXPECT_NEAR(over.y, 5 / std::sqrt(26.0f), 1e-4f);
    EXPECT_NEAR(over.z, 0, 1e-6f);
    // Power 0 still spins at 1000, so the axis can be normalized below. It stands at right angles
    // to the hit, which makes the pin tumble along the line of the hit.
    const Vector3 spin = Target3d::ThrowSpin(dir, 0, false);
    EXPECT_NEAR(spin.y, 0, 1e-3f) << "the spin axis lies in the horizontal plane";
    EXPECT_NEAR(Vector3::Dot(spin.normalized(), dir), 0, 1e-4f);
}

namespace {

// A pin (body at mid-height 1 above y = 0, model child with a capsule) and
// contacts made up with a chosen other body, speed and height.
class PinContact : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The physics settings are shared by the whole process. They are reset here and again in
        // TearDown, so no test inherits or leaves behind changed values.
        engine::Physics::ResetSettings();
        engine::GameObject* root = engine::GameObject::Create("Pin");
        root->SetActive(false);
        root->SetTag("Target");
        root->transform()->SetPosition({0, 1, 0});
        root->AddComponent<engine::Rigidbody>();
        engine::GameObject* model = engine::GameObject::Create("Model");
        model->transform()->SetParent(root->transform(), false);
        model->AddComponent<engine::CapsuleCollider>();
        model_ = model->AddComponent<TargetModel>();
        pin_ = root->AddComponent<BasePin>();
        root->SetActive(true);
    }
    void TearDown() override {
        GameTest::TearDown();
        engine::Physics::ResetSettings();
    }
    // Delivers a contact from an object with that tag at that height.
    void Hit(const std::string& tag, float speed, float otherY) {
        engine::GameObject* other = engine::GameObject::Create("Other");
        other->SetTag(tag);
        // Half a unit to the side at +x, so a throw away from the hitter goes towards negative x.
        other->transform()->SetPosition({0.5f, otherY, 0});
        auto* collider = other->AddComponent<engine::SphereCollider>();
        // The speed lies along x alone, so the length of the velocity is the speed under test. The
        // contact list is empty, so the pin has no contact points to go by.
        engine::Collision collision(collider, nullptr, Vector3(speed, 0, 0), Vector3::zero, {});
        pin_->OnCollisionEnter(collision);
    }

    BasePin* pin_ = nullptr;
    TargetModel* model_ = nullptr;
};

struct ContactCase {
    const char* tag;
    float speed;
    float otherY;
    bool knocked;
};

class PinContactThresholds : public PinContact, public ::testing::WithParamInterface<ContactCase> {};

}  // namespace

// Every case gets a new pin, which matters because one knock would hide the result of the next
// hit.
TEST_P(PinContactThresholds, DecideTheKnock) {
    const ContactCase c = GetParam();
    Hit(c.tag, c.speed, c.otherY);
    EXPECT_EQ(pin_->IsCollided(), c.knocked) << c.tag << " at " << c.speed << " from height " << c.otherY;
}

// A StageObject knocks from speed 15 and another Target from speed 10, both limits included. A
// slower StageObject still knocks when it is below the pin's root, which is at height 1: 0.9 does
// so at speed 0.5, while 1.0 does not at 14.9. A block at speed 30 leaves an upright pin standing.
INSTANTIATE_TEST_SUITE_P(
    PinContactCases, PinContactThresholds,
    ::testing::Values(ContactCase{"StageObject", 14.9f, 2.5f, false},   // resting on top
                      ContactCase{"StageObject", 14.9f, 1.0f, false},   // level with the pin's root
                      ContactCase{"StageObject", 0.5f, 0.9f, true},     // rolling on the floor: from below
                      ContactCase{"StageObject", 15.0f, 2.5f, true},    // hard enough from above
                      ContactCase{"Target", 9.9f, 1.0f, false}, ContactCase{"Target", 10.0f, 1.0f, true},
                      ContactCase{"Block", 30.0f, 0.0f, false}));       // an upright pin on a block

TEST_F(PinContact, UpsideDownPinTouchingABlockLiesDown) {
    // At 120 degrees the pin's up axis points below the horizontal, as cos 120 is -0.5. The
    // block's speed of 0.1 is far under the hit limits, so the tilt decides.
    pin_->transform()->SetEulerAngles({0, 0, 120});
    Hit("Block", 0.1f, 0.0f);
    EXPECT_TRUE(pin_->IsCollided());
}

TEST_F(PinContact, HitSwapsTheModelColliderAndCountsOnce) {
    Hit("StageObject", 20.0f, 2.0f);
    ASSERT_TRUE(pin_->IsCollided());
    // The model began with one capsule, and the hit added the second. If the later, harder hit
    // were handled as well, the count would change again.
    auto colliders = model_->GetComponents<engine::CapsuleCollider>();
    ASSERT_EQ(colliders.size(), 2u);
    EXPECT_FALSE(colliders[0]->enabled()) << "the model's own collider is switched off";
    EXPECT_TRUE(colliders[1]->enabled());
    Hit("StageObject", 40.0f, 2.0f);
    EXPECT_EQ(model_->GetComponents<engine::CapsuleCollider>().size(), 2u) << "a knocked pin ignores contacts";
}

TEST_F(PinContact, FullHitFromTheSideThrowsThePinUpAndTowardsTheCamera) {
    // Speed 35 is full power, and the hitter is level with the pin's root, so the hit has no
    // upward part of its own.
    Hit("StageObject", 35.0f, 1.0f);
    Frames(2);  // the change lands at the next physics step
    const Vector3 v = pin_->GetComponent<engine::Rigidbody>()->velocity();
    // A throw speed of 35 split evenly over three axes is about 20.2 on each. The tolerance of 0.5
    // leaves room for what gravity takes off before the reading.
    EXPECT_NEAR(v.y, 35.0f / std::sqrt(3.0f), 0.5f);
    EXPECT_NEAR(v.z, -35.0f / std::sqrt(3.0f), 0.5f);
    EXPECT_LT(v.x, -15.0f) << "away from the hitter";
}

namespace {

// A crown or gold pin counting through its lying-down path.
class PinCoins : public GameTest {
protected:
    template <class T>
    T* MakePin() {
        engine::GameObject* root = engine::GameObject::Create("Pin");
        root->SetActive(false);
        root->AddComponent<engine::Rigidbody>();
        engine::GameObject* model = engine::GameObject::Create("Model");
        model->transform()->SetParent(root->transform(), false);
        model->AddComponent<TargetModel>();
        T* pin = root->AddComponent<T>();
        root->SetActive(true);
        return pin;
    }
    // A running total, so the tests compare it with a value taken at their start instead of with
    // 0.
    static int32_t Earned() { return Tavrin::MoneyManager::Instance()->TotalEarnMoney(); }
};

}  // namespace

TEST_F(PinCoins, CrownPinPaysThirtyAndARetryTakesThemBack) {
    auto* crown = MakePin<CrownPin>();
    auto* standing = MakePin<CrownPin>();
    const int32_t start = Earned();
    crown->OnLyingDown();
    EXPECT_EQ(Earned(), start + 30);
    crown->OnLyingDown();
    EXPECT_EQ(Earned(), start + 30) << "a pin pays once";
    // The unpaid pin is retried while the thirty are still counted, so a wrong refund would show
    // as a lower total.
    standing->OnRetry();
    EXPECT_EQ(Earned(), start + 30) << "a standing crown pin paid nothing";
    crown->OnRetry();
    EXPECT_EQ(Earned(), start);
}

TEST_F(PinCoins, GoldPinPaysFour) {
    auto* gold = MakePin<GoldPin>();
    const int32_t start = Earned();
    // OnLyingDown is not called first, so leaving the frame is enough by itself to pay the coins.
    gold->OnFrameOut();
    EXPECT_EQ(Earned(), start + 4);
}

namespace {

class PinFlat : public GameTest {
protected:
    // Builds either kind of flat pin around a 2D body, with its collider on a model child.
    template <class T>
    T* MakeFlat() {
        engine::GameObject* root = engine::GameObject::Create("FlatPin");
        root->SetActive(false);
        root->AddComponent<engine::Rigidbody2D>();
        engine::GameObject* model = engine::GameObject::Create("Model");
        model->transform()->SetParent(root->transform(), false);
        model->AddComponent<engine::CircleCollider2D>();
        T* target = root->AddComponent<T>();
        // Set while the root is inactive, so the pin knows its model when it wakes.
        target->modelTrans = model->transform();
        root->SetActive(true);
        return target;
    }
    static engine::Collider2D* Other(const char* tag) {
        engine::GameObject* go = engine::GameObject::Create("Other");
        go->SetTag(tag);
        go->transform()->SetPosition({-1, 0, 0});
        return go->AddComponent<engine::CircleCollider2D>();
    }
};

}  // namespace

TEST_F(PinFlat, TargetsCountOnceForBodiesAndFlatObjectsOnly) {
    auto* pin = MakeFlat<Target2d>();
    // Gives the pin time to start up before its model's collider is examined.
    Frames(2);
    EXPECT_TRUE(pin->modelTrans->gameObject()->GetComponent<engine::Collider2D>()->isTrigger())
        << "the model's collider becomes a trigger";
    // The block comes first. Once the pin has counted, IsCollided is true and could no longer show
    // that a block is ignored.
    pin->OnTriggerEnter2D(*Other("Block"));
    EXPECT_FALSE(pin->IsCollided());
    pin->OnTriggerEnter2D(*Other("StageObject"));
    EXPECT_TRUE(pin->IsCollided());
    auto* old = MakeFlat<Target>();
    // Opened before the contact, because the message checked below, the other object's tag
    // followed by its name, is logged during that call.
    engine::LogCapture log;
    old->OnTriggerEnter2D(*Other("CollideObj"));
    EXPECT_TRUE(old->IsCollided());
    EXPECT_TRUE(log.Contains("CollideObj :Other"));
}
