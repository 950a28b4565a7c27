/*
 * Checks spring pads that throw bodies along their own up axis, the sliders that carry such pads,
 * and the two combined. A launch goes through Sprint, called either by a touching body or directly
 * by a test, and it also squashes the coil and dips the pad. A slider runs back and forth along
 * slideVec while canSlide holds, and a sliding pad clears that flag during its dip. Tests that
 * pass a null body look at the pad's own motion without throwing anything.
 */
#include "../ropes/RopeTestSupport.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "game/gimmicks/SliderObj.h"
#include "game/gimmicks/SliderSping.h"
#include "game/gimmicks/Spring.h"

using engine::Vector3;

namespace {

// Used by Step. Frames() and the direct Slide calls run on the fixture's own frame time instead,
// so the two kinds of count do not convert alike.
constexpr float kStep = 0.02f;

class ForceSpring : public ropetest::RopeWorld {
protected:
    // One frame holding exactly one physics step.
    static void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine::Runtime::Get().Frame(kStep);
    }

    // A pad turned by tiltDeg about z, its coil a separate object.
    template <class T = Spring>
    T* MakeSpring(const Vector3& pos, float tiltDeg, engine::Transform* parent = nullptr) {
        auto* go = engine::GameObject::Create("Spring");
        // Inactive until the coil is linked, so the pad wakes with its collider, place and coil
        // complete.
        go->SetActive(false);
        if (parent) go->transform()->SetParent(parent, false);
        // A world position, even under a parent. It equals the local seat just as long as the
        // parent still stands unturned at the origin.
        go->transform()->SetPosition(pos);
        go->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, tiltDeg));
        go->transform()->SetLocalScale({3.0f, 0.5f, 2.0f});
        go->AddComponent<engine::BoxCollider>();
        // The coil has no parent, so the pad's flattened scale does not reach it and its local
        // scale can be compared with plain numbers.
        auto* coil = engine::GameObject::Create("Coil")->AddComponent<Tavrin::MapObject>();
        T* spring = go->AddComponent<T>();
        spring->springModel.Reset(coil);
        go->SetActive(true);
        return spring;
    }

    // Floats where it is put unless a test turns gravity on. The default tag is one the pad
    // launches, and "Target" is one it leaves alone.
    static engine::Rigidbody* FreeBody(const Vector3& pos, const char* tag = "StageObject") {
        auto* go = engine::GameObject::Create("Body");
        go->SetTag(tag);
        go->transform()->SetPosition(pos);
        go->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        auto* rb = go->AddComponent<engine::Rigidbody>();
        rb->SetUseGravity(false);
        return rb;
    }
};

}  // namespace

// The gain in speed is power times step: 1000 × 0.02 = 20. At a tilt of 30 degrees up is (-0.5,
// 0.866), giving about (-10, 17.3). At -45 degrees with power 400 it is about (5.7, 5.7).
TEST_F(ForceSpring, LaunchIsOneStepOfSpringPowerAlongTheTiltedUpAxis) {
    struct Case {
        float tilt, power;
    };
    for (Case c : {Case{0.0f, 1000.0f}, Case{30.0f, 1000.0f}, Case{-45.0f, 400.0f}}) {
        SCOPED_TRACE(c.tilt);
        engine::Runtime::Reset();
        Spring* spring = MakeSpring({0.0f, 0.0f, 0.0f}, c.tilt);
        spring->springPower = c.power;
        // Placed 20 units away, beyond the pad's reach, so the direct call below is the one launch
        // it gets.
        engine::Rigidbody* rb = FreeBody({20.0f, 0.0f, 0.0f});
        Step();
        const Vector3 up = spring->transform()->up();
        // Coming in sideways makes no difference: the launch is along up.
        spring->Sprint(rb, Spring::ReflectVector({1.0f, -1.0f, 0.0f}, up));
        // The launch shows in the velocity after the next physics step, not straight after the
        // call.
        Step();
        const Vector3 expected = up * (c.power * kStep);
        EXPECT_NEAR(rb->velocity().x, expected.x, 1e-3f);
        EXPECT_NEAR(rb->velocity().y, expected.y, 1e-3f);
        // A force that kept acting would have multiplied the speed by now.
        Step(5);
        EXPECT_NEAR(rb->velocity().y, expected.y, 1e-3f) << "added once, not every step";
    }
}

// The result has length 1 whatever the incoming speed. In the third case the path already leads
// away from the pad and is not turned back into it: (-2, 2) gains twice its upward part, giving
// (-2, 6), which scales to (-0.316, 0.949).
TEST_F(ForceSpring, ReflectVectorMirrorsTheIncomingPathAboutThePad) {
    const Vector3 up{0.0f, 1.0f, 0.0f};
    struct Case {
        Vector3 in, out;
    };
    const float h = std::sqrt(0.5f);
    for (Case c : {Case{{0.0f, -5.0f, 0.0f}, {0.0f, 1.0f, 0.0f}}, Case{{3.0f, -3.0f, 0.0f}, {h, h, 0.0f}},
                   Case{{-2.0f, 2.0f, 0.0f}, {-0.316228f, 0.948683f, 0.0f}}}) {
        const Vector3 r = Spring::ReflectVector(c.in, up);
        EXPECT_NEAR(r.x, c.out.x, 1e-4f);
        EXPECT_NEAR(r.y, c.out.y, 1e-4f);
    }
}

TEST_F(ForceSpring, BallDroppedOnATiltedPadLeavesAlongThePadNotItsMirroredPath) {
    Spring* spring = MakeSpring({0.0f, 0.0f, 0.0f}, 30.0f);
    auto* ball = engine::GameObject::Create("Ball");
    ball->SetTag("StageObject");
    ball->transform()->SetPosition({0.0f, 2.0f, 0.0f});
    ball->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    auto* rb = ball->AddComponent<engine::Rigidbody>();
    // The ball moves down until the pad throws it, so an upward speed above 5 marks the launch.
    // The wait ends after 120 steps, or 2.4 s, if none comes.
    for (int i = 0; i < 120 && rb->velocity().y <= 5.0f; ++i) Step();
    const Vector3 up = spring->transform()->up();
    const Vector3 v = rb->velocity();
    ASSERT_GT(v.magnitude(), 15.0f) << "launched";
    EXPECT_LT(v.x, -8.0f) << "thrown towards the pad's lean, where a mirror bounce would go straight up";
    EXPECT_LT(Vector3::Angle(v, up), 15.0f);
}

TEST_F(ForceSpring, OnlyStageBodiesWithARigidbodyAreLaunched) {
    Spring* spring = MakeSpring({0.0f, 0.0f, 0.0f}, 0.0f);
    // Pin and ball start at the same height, equally far from the pad's middle and both under
    // gravity. The tag is what sets them apart.
    auto* pin = FreeBody({-0.8f, 1.2f, 0.0f}, "Target");
    pin->SetUseGravity(true);
    auto* ball = FreeBody({0.8f, 1.2f, 0.0f});
    ball->SetUseGravity(true);
    // A static stage object without a body cannot be thrown.
    auto* staticGo = engine::GameObject::Create("Static");
    staticGo->SetTag("StageObject");
    staticGo->transform()->SetPosition({2.5f, 0.7f, 0.0f});
    staticGo->AddComponent<engine::BoxCollider>();
    Step(30);
    EXPECT_GT(ball->velocity().y, 5.0f);
    EXPECT_LT(pin->velocity().y, 1.0f);
    EXPECT_LT(pin->transform()->position().y, 1.2f);
    // Launching dips the pad, but the start place it remembers must not move with it.
    EXPECT_NEAR(spring->initPos.y, 0.0f, 1e-5f);
}

TEST_F(ForceSpring, LaunchSquashesTheCoilAndDipsThePadFromItsStartPlace) {
    Spring* spring = MakeSpring({2.0f, 1.0f, 0.0f}, 0.0f);
    // The pad has to note its start place before it is moved away. The dip is then measured from
    // there and not from (5, 5).
    Step();
    spring->transform()->SetPosition({5.0f, 5.0f, 0.0f});
    // A null body is accepted: the pad and coil still move, and nothing is thrown.
    spring->Sprint(nullptr, Vector3::up);
    for (int i = 0; i < 15; ++i) Step();
    const Vector3 coil = spring->springModel->transform()->localScale();
    EXPECT_NEAR(coil.y, Spring::kSquashHeight, 1e-4f);
    EXPECT_NEAR(coil.x, 1.0f, 1e-4f);
    EXPECT_NEAR(spring->transform()->position().x, 2.0f, 1e-4f) << "the dip starts at initPos";
    // One unit below the starting height of 1.
    EXPECT_NEAR(spring->transform()->position().y, 0.0f, 1e-4f);
}

// Covering 5 units at speed 10 takes 0.5 s, about 30 frames. The two spare frames allow for the
// step that passes the end before the direction turns.
TEST_F(ForceSpring, SliderReversesAfterAboutItsDistance) {
    auto* go = engine::GameObject::Create("Slider");
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetIsKinematic(true);
    auto* slider = go->AddComponent<SliderObj>();
    slider->distance = 5.0f;
    slider->slideSpeed = 10.0f;
    // The test calls Slide itself and counts the calls, so the component must not also move on its
    // own.
    slider->SetEnabled(false);
    ASSERT_EQ(slider->myRb.get(), rb);
    std::vector<int> legs;
    int frames = 0;
    float lastDir = slider->slideVec.x;
    for (int i = 0; i < 200 && legs.size() < 3; ++i) {
        slider->Slide(ropetest::kFrame);
        ++frames;
        // A change in the sign of x is the turn. The frame that makes it is counted in the leg it
        // ends.
        if (slider->slideVec.x != lastDir) {
            legs.push_back(frames);
            frames = 0;
            lastDir = slider->slideVec.x;
            EXPECT_LE(slider->currentDistance, 0.0f) << "the overshoot counts against the way back";
        }
    }
    ASSERT_EQ(legs.size(), 3u);
    for (int leg : legs) {
        EXPECT_GE(leg, 30);
        EXPECT_LE(leg, 32) << "about half a second each way";
    }
}

TEST_F(ForceSpring, SliderMovesItsBodyWithFrameTimeWhileAllowed) {
    auto* go = engine::GameObject::Create("Slider");
    go->SetActive(false);
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetIsKinematic(true);
    auto* slider = go->AddComponent<SliderObj>();
    // Far more than the slider can cover here, so no turn disturbs the measured distance.
    slider->distance = 100.0f;
    slider->slideVec = {0.0f, 1.0f, 0.0f};
    go->SetActive(true);
    Frames(30);
    // Five units in half a second means the slider's default speed is 10. The tolerance of 0.2 is
    // a little more than one frame's travel.
    EXPECT_NEAR(go->transform()->position().y, 5.0f, 0.2f);
    slider->canSlide = false;
    const float held = go->transform()->position().y;
    Frames(30);
    EXPECT_NEAR(go->transform()->position().y, held, 0.2f);
}

TEST_F(ForceSpring, SlidingSpringHoldsTheSliderOneSecondThenSitsBackInItsSeat) {
    auto* base = engine::GameObject::Create("Slider");
    base->SetActive(false);
    auto* rb = base->AddComponent<engine::Rigidbody>();
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    auto* slider = base->AddComponent<SliderObj>();
    slider->distance = 100.0f;
    slider->slideSpeed = 3.0f;
    base->SetActive(true);
    auto* spring = MakeSpring<SliderSping>({0.0f, 0.5f, 0.0f}, 0.0f, base->transform());
    spring->sliderObj.Reset(slider);
    Step(50);  // the slider has moved on since the start
    // Where the slider's last glide takes it at the next step.
    const float baseX = rb->position().x;
    ASSERT_GT(baseX, 2.5f);
    spring->Sprint(nullptr, Vector3::up);
    // After 0.2 s the pad is at the bottom of its dip, one unit below its seat at 0.5, and the
    // slider is held.
    Step(10);
    EXPECT_FALSE(slider->canSlide);
    EXPECT_NEAR(base->transform()->position().x, baseX, 1e-3f);
    // Within the slider's last glide: the dip happens on the seat, not at the start.
    EXPECT_NEAR(spring->transform()->position().x, baseX, 0.1f);
    EXPECT_NEAR(spring->transform()->position().y, -0.5f, 1e-3f);
    // Brings the total to 55 steps, or 1.1 s, just past the one-second hold.
    Step(45);
    EXPECT_TRUE(slider->canSlide);
    // Compared in local space because the slider is moving again, which leaves the pad with no
    // fixed world position.
    EXPECT_NEAR(spring->transform()->localPosition().y, 0.5f, 1e-4f);
    EXPECT_NEAR(spring->transform()->localPosition().x, 0.0f, 1e-4f);
}
