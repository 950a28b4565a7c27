#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsTestSupport.h"

using engine::GameObject;
using engine::HingeJoint;
using engine::Rigidbody;
using engine::Vector3;
using physicstest::MessageLog;
using physicstest::PhysicsTest;

namespace {

class PhysicsDeterminism : public PhysicsTest {
protected:
    // Two ropes of hinged links holding a ball over a row of pins; the ropes
    // are cut at steps 40 and 70.
    void BuildStage() {
        Box("floor", {0, -0.5f, 0}, {30, 1, 4});
        for (int i = 0; i < 6; ++i) {
            GameObject* pin = Make("pin" + std::to_string(i), {-2.5f + i, 0.6f, 0});
            auto* capsule = pin->AddComponent<engine::CapsuleCollider>();
            capsule->SetRadius(0.2f);
            capsule->SetHeight(1.2f);
            pin->AddComponent<Rigidbody>()->SetMass(0.3f);
            pin->AddComponent<MessageLog>();
        }
        GameObject* ball = Ball("ball", {0, 3, 0}, 0.5f);
        Body(ball)->SetMass(5.0f);
        ball->AddComponent<MessageLog>();
        for (int side = 0; side < 2; ++side) {
            const Vector3 hook{side == 0 ? -2.0f : 2.5f, 7.0f, 0};
            Rigidbody* above = nullptr;
            for (int k = 0; k < 10; ++k) {
                const Vector3 p = Vector3::Lerp(hook, {0, 3.5f, 0}, (k + 0.5f) / 10.0f);
                GameObject* link = Ball("link" + std::to_string(side) + "_" + std::to_string(k), p, 0.12f);
                link->SetLayer(8);
                auto* hinge = link->AddComponent<HingeJoint>();
                hinge->SetAxis({0, 0, 1});
                hinge->SetConnectedBody(above);
                if (!above) hinge->SetAnchor(link->transform()->InverseTransformPoint(hook));
                above = Body(link);
            }
            auto* hold = ball->AddComponent<HingeJoint>();
            hold->SetAxis({0, 0, 1});
            hold->SetConnectedBody(above);
            hold->SetAnchor({0, 0.5f, 0});
            cut_[side] = hold;
        }
        engine::Physics::IgnoreLayerCollision(8, 8);
    }

    // A hash of every transform's bits and the message journal.
    std::pair<uint64_t, std::string> Run() {
        BuildStage();
        for (int i = 0; i < 160; ++i) {
            if (i == 40) cut_[1]->SetBreakForce(-1.0f);
            if (i == 70) cut_[0]->SetBreakForce(-1.0f);
            Steps();
        }
        uint64_t hash = 1469598103934665603ull;
        auto mix = [&hash](float f) {
            uint32_t bits;
            std::memcpy(&bits, &f, sizeof bits);
            hash = (hash ^ bits) * 1099511628211ull;
        };
        std::string journal;
        for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>()) {
            const Vector3 p = t->position();
            const engine::Quaternion q = t->rotation();
            for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) mix(f);
            if (auto* log = t->GetComponent<MessageLog>())
                for (const auto& e : log->entries) journal += e.text + "\n";
        }
        return {hash, journal};
    }

    HingeJoint* cut_[2] = {};
};

}  // namespace

TEST_F(PhysicsDeterminism, TheSameStageStepsToTheSameBits) {
    const auto first = Run();
    // Something else in between, so the second run starts after history.
    engine::Runtime::Reset();
    Ball("other", {0, 10, 0});
    Box("ground", {0, 0, 0}, {5, 1, 5});
    Steps(30);
    engine::Runtime::Reset();
    const auto second = Run();
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
    EXPECT_NE(first.second.find("ball.Enter:pin"), std::string::npos) << "the ball reached the pins";
}
