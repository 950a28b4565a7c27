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
                // The half offset centres each ball in its tenth of the rope: k = 0 lies 5% of the
                // way down from the hook and k = 9 lies 95%.
                const Vector3 p = Vector3::Lerp(hook, {0, 3.5f, 0}, (k + 0.5f) / 10.0f);
                GameObject* link = Ball("link" + std::to_string(side) + "_" + std::to_string(k), p, 0.12f);
                link->SetLayer(8);
                auto* hinge = link->AddComponent<HingeJoint>();
                hinge->SetAxis({0, 0, 1});
                hinge->SetConnectedBody(above);
                // Only the top link has no body above it, so its anchor is moved to the hook,
                // given in the link's own space.
                if (!above) hinge->SetAnchor(link->transform()->InverseTransformPoint(hook));
                above = Body(link);
            }
            auto* hold = ball->AddComponent<HingeJoint>();
            hold->SetAxis({0, 0, 1});
            hold->SetConnectedBody(above);
            hold->SetAnchor({0, 0.5f, 0});
            // Overwritten by each build, so the second run never uses joints from before the
            // reset.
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
            // Hashing the raw bits catches differences a float comparison would hide, such as 0.0
            // against -0.0.
            std::memcpy(&bits, &f, sizeof bits);
            hash = (hash ^ bits) * 1099511628211ull;
        };
        std::string journal;
        // The order of this list feeds both the hash and the journal, so a changed order fails the
        // test too.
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

// A stage of its own beside others in one world: the world's past (bodies
// that came and went, another stage still moving next to it) must not reach
// how it plays once it comes into play.
class StageHistory : public PhysicsTest {
protected:
    struct Built {
        std::vector<GameObject*> objects;
        HingeJoint* cuts[2] = {};
    };

    // Like PhysicsDeterminism's stage, at x = `at`, with a box tower beside
    // the pins; names start with `tag`.
    static Built BuildAt(const std::string& tag, float at) {
        Built out;
        auto keep = [&out](GameObject* go) {
            out.objects.push_back(go);
            return go;
        };
        keep(Box(tag + "floor", {at, -0.5f, 0}, {14, 1, 4}));
        for (int i = 0; i < 5; ++i) {
            GameObject* pin = keep(Make(tag + "pin" + std::to_string(i), {at - 2.0f + i, 0.6f, 0}));
            auto* capsule = pin->AddComponent<engine::CapsuleCollider>();
            capsule->SetRadius(0.2f);
            capsule->SetHeight(1.2f);
            pin->AddComponent<Rigidbody>()->SetMass(0.3f);
        }
        for (int k = 0; k < 4; ++k)
            Body(keep(Box(tag + "box" + std::to_string(k), {at + 4.0f, 0.4f + 0.8f * k, 0}, {0.8f, 0.8f, 0.8f}, true)))
                ->SetMass(0.5f);
        GameObject* ball = keep(Ball(tag + "ball", {at, 3, 0}, 0.5f));
        Body(ball)->SetMass(5.0f);
        for (int side = 0; side < 2; ++side) {
            const Vector3 hook{at + (side == 0 ? -2.0f : 2.5f), 7.0f, 0};
            Rigidbody* above = nullptr;
            for (int k = 0; k < 8; ++k) {
                const Vector3 p = Vector3::Lerp(hook, {at, 3.5f, 0}, (k + 0.5f) / 8.0f);
                GameObject* link = keep(Ball(tag + "link" + std::to_string(side) + std::to_string(k), p, 0.12f));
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
            out.cuts[side] = hold;
        }
        engine::Physics::IgnoreLayerCollision(8, 8);
        return out;
    }

    static uint64_t Hash(const Built& stage) {
        uint64_t hash = 1469598103934665603ull;
        for (GameObject* go : stage.objects) {
            const Vector3 p = go->transform()->position();
            const engine::Quaternion q = go->transform()->rotation();
            for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) {
                uint32_t bits;
                std::memcpy(&bits, &f, sizeof bits);
                hash = (hash ^ bits) * 1099511628211ull;
            }
        }
        return hash;
    }

    enum class Past { None, PlayedBefore, PlayedOtherwise, Retried };

    // The stage is built while the past's stage (if any) still moves 30 units
    // left of it, waits 60 steps beside it, comes into play once the old one
    // is gone and is played with the same two cuts.
    static uint64_t PlayAfter(Past past) {
        engine::Runtime::Reset();
        Built old;
        if (past != Past::None) {
            // Bodies that come and go first shift every id and list slot.
            for (int i = 0; i < 3; ++i) {
                GameObject* stray = Ball("stray" + std::to_string(i), {-60.0f + 3 * i, 2, 0});
                Steps(2);
                engine::Object::Destroy(stray);
            }
            if (past == Past::Retried) {
                Built first = BuildAt("r", -30.0f);
                first.cuts[0]->SetBreakForce(-1.0f);
                Steps(25);
                for (GameObject* go : first.objects) engine::Object::Destroy(go);
                Steps(1);
            }
            old = BuildAt("o", -30.0f);
            Steps(past == Past::PlayedOtherwise ? 13 : 20);
            old.cuts[past == Past::PlayedOtherwise ? 0 : 1]->SetBreakForce(-1.0f);
            Steps(past == Past::PlayedOtherwise ? 31 : 9);
            // Part of it is gone already while the rest still flies.
            for (size_t i = 1; i < old.objects.size(); i += 3) {
                engine::Object::Destroy(old.objects[i]);
                old.objects[i] = nullptr;
            }
            Steps(1);
        }
        Built stage = BuildAt("s", 0.0f);
        Steps(60);
        // As the stage manager does it: the old stage is gone by the end of
        // the frame in which the new one comes into play.
        for (GameObject* go : old.objects)
            if (go) engine::Object::DestroyImmediate(go);
        engine::Physics::RestartWorld();
        for (int i = 0; i < 150; ++i) {
            if (i == 30) stage.cuts[1]->SetBreakForce(-1.0f);
            if (i == 55) stage.cuts[0]->SetBreakForce(-1.0f);
            Steps();
        }
        return Hash(stage);
    }
};

}  // namespace

TEST_F(StageHistory, AStagePlaysToTheSameBitsWhateverTheWorldRanBeforeIt) {
    const uint64_t fresh = PlayAfter(Past::None);
    EXPECT_EQ(fresh, PlayAfter(Past::PlayedBefore)) << "after another stage was played";
    EXPECT_EQ(fresh, PlayAfter(Past::PlayedOtherwise)) << "after another stage was played another way";
    EXPECT_EQ(fresh, PlayAfter(Past::Retried)) << "after a stage was retried";
}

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
    // Guards against two runs that agree only because nothing touched.
    EXPECT_NE(first.second.find("ball.Enter:pin"), std::string::npos) << "the ball reached the pins";
}
