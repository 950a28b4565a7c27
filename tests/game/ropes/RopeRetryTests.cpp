// A retry rebuilds the stage in place: its ropes must hang exactly as the
// first build did, with the same rest length and the ball where it hung.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/ropes/BaseRope.h"
#include "game/ropes/HangTarget3D.h"
#include "game/stages/StageTestSupport.h"
#include "services/ads/AdManager.h"
#include "services/ads/Condition.h"

using Lumetta::Ads::AdManager;

namespace {

class RopeRetry : public gametest::ShippedStageTest {
protected:
    void SetUp() override {
        gametest::ShippedStageTest::SetUp();
        // No interstitial stands between the retry and the rebuild.
        AdManager::ForgetInstance();
        AdManager::Instance()->SetConditionToShow("Retry",
                                                  std::make_shared<Lumetta::Conditions::NonSatisfiedCondition>());
    }
    void TearDown() override {
        AdManager::ForgetInstance();
        gametest::ShippedStageTest::TearDown();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Runtime::Get().Frame(1.0f / 60.0f);
    }
    // Per rope: the length of the chain at rest, link centre to link centre
    // as its joints were built, from the hook down to the body.
    static std::vector<float> RestLengths(Stage* stage) {
        std::vector<float> out;
        for (BaseRope* rope : stage->GetComponentsInChildren<BaseRope>()) {
            float rest = 0.0f;
            engine::Transform* above = rope->transform();
            for (const auto& ref : rope->NodeList()) {
                engine::Transform* t = ref.get();
                if (!t) continue;
                for (auto* joint : t->gameObject()->GetComponents<engine::HingeJoint>()) {
                    engine::Rigidbody* b = joint->connectedBody();
                    // The body holds one joint per rope: count only this rope's.
                    if (b && b->transform() != above) continue;
                    const engine::Vector3 pivot =
                        b ? b->transform()->TransformPoint(joint->connectedAnchor()) : joint->connectedAnchor();
                    rest += (pivot - (b ? b->transform()->position() : above->position())).magnitude();
                }
                above = t;
            }
            out.push_back(rest);
        }
        return out;
    }
    static engine::Vector3 BallPos(Stage* stage) {
        HangTarget3D* body = stage->GetComponentInChildren<HangTarget3D>();
        return body ? body->transform()->position() : engine::Vector3::zero;
    }
};

// L4S1 hangs its ball between two ropes; retried while it still hangs (the
// retry comes within the frame, before the next physics step).
TEST_F(RopeRetry, RetriedRopesHangAsTheFirstBuild) {
    Stage* stage = Play("L4S1");
    ASSERT_NE(stage, nullptr);
    Frames(2);
    const std::vector<float> first = RestLengths(stage);
    ASSERT_EQ(first.size(), 2u);
    Frames(40);
    const engine::Vector3 hung = BallPos(stage);

    ThisStageManager* manager = ThisStageManager::Instance();
    engine::Ref<Stage> old(stage);
    const auto oldId = stage->GetInstanceID();
    manager->Retry();
    Stage* copy = manager->CurrentStage();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->GetInstanceID(), oldId);
    // The replaced copy takes no part in the next physics step.
    ASSERT_TRUE(old);
    EXPECT_FALSE(old->gameObject()->activeInHierarchy());
    Frames(2);
    const std::vector<float> again = RestLengths(copy);
    ASSERT_EQ(again.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_NEAR(again[i], first[i], 1e-4f) << "rope " << i;
    // Nothing of the old copy shoves the new ball: it hangs where it hung.
    for (int f = 0; f < 40; ++f) {
        Frames(1);
        EXPECT_LT((BallPos(copy) - hung).magnitude(), 0.3f) << "frame " << f;
    }
}

}  // namespace
