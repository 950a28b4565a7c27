/*
 * Builds the 2D ropes, the rubber and the straight kind, and checks their points, hinges and the
 * distance joint on the body. The fixture supplies a 2D link template and 2D bodies, and the ropes
 * are built through the same MakeRope helper as the 3D ones. The number of points depends on the
 * gap between hook and body. The last test cuts a straight rope and follows what stays in its list
 * and what merely stays in the scene.
 */
#include "RopeTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Vector3.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/DistanceJoint2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/ropes/HangTarget.h"
#include "game/ropes/RubberRope.h"
#include "game/ropes/StraightRope.h"

using engine::HingeJoint2D;
using engine::Transform;
using engine::Vector3;

namespace {

class RopeFlat : public ropetest::RopeWorld {
protected:
    void SetUp() override {
        RopeWorld::SetUp();
        flatLink_ = engine::GameObject::Create("FlatLink");
        // The template stays inactive so that it does not take part in the simulation; ropes spawn
        // their links from it.
        flatLink_->SetActive(false);
        flatLink_->SetLayer(8);
        flatLink_->AddComponent<engine::Rigidbody2D>();
        flatLink_->AddComponent<HingeJoint2D>();
        flatLink_->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
        flatLink_->AddComponent<RopePoint>();
    }
    HangTarget* FlatBody(const Vector3& pos) {
        auto* go = engine::GameObject::Create("FlatBody");
        go->transform()->SetPosition(pos);
        go->AddComponent<engine::Rigidbody2D>();
        go->AddComponent<engine::CircleCollider2D>()->SetRadius(0.8f);
        return go->AddComponent<HangTarget>();
    }
    template <class T>
    T* FlatRopeAt(const Vector3& hook, HangTarget* body) {
        // The third argument replaces the default link with the 2D template.
        return MakeRope<T>(hook, body->transform(), flatLink_);
    }
    // Live 2D hinges among the spawned links.
    static int LiveHinges(const BaseRope& rope) {
        int n = 0;
        for (Transform* child : rope.PointSpawner()->transform()->children())
            for (HingeJoint2D* joint : child->gameObject()->GetComponents<HingeJoint2D>())
                if (!joint->IsPendingDestroy()) ++n;
        return n;
    }

    engine::GameObject* flatLink_ = nullptr;
};

// One case: the gap between hook and body, and the number of links it should give.
struct FlatCount {
    float distance;
    int links;
};

class RubberCount : public RopeFlat, public ::testing::WithParamInterface<FlatCount> {};

}  // namespace

TEST_P(RubberCount, LinksFollowTheDistance) {
    const FlatCount c = GetParam();
    // The hook is at y 10, so a gap of 3.9 puts the body at y 6.1.
    HangTarget* body = FlatBody({0.0f, 10.0f - c.distance, 0.0f});
    auto* rope = FlatRopeAt<RubberRope>({0.0f, 10.0f, 0.0f}, body);
    rope->CreateNode();
    ASSERT_EQ(rope->RubberNodeList().size(), static_cast<size_t>(c.links));
    // The first link at the hook, the last at the body.
    EXPECT_NEAR(rope->RubberNodeList().front()->position().y, 10.0f, 1e-4f);
    EXPECT_NEAR(rope->RubberNodeList().back()->position().y, 10.0f - c.distance, 1e-4f);
    EXPECT_EQ(rope->Renderer()->Vertices().size(), static_cast<size_t>(c.links));
    // The end links lose their own hinge; one more ties link 1 to link 0.
    EXPECT_EQ(LiveHinges(*rope), c.links - 2 + 1);
    auto* joint = body->GetComponent<engine::DistanceJoint2D>();
    ASSERT_NE(joint, nullptr);
    // The joint limits how far the body can go but lets it come closer, so it acts as a tether and
    // not as a rigid rod.
    EXPECT_TRUE(joint->maxDistanceOnly());
    EXPECT_EQ(joint->connectedBody(), rope->RubberNodeList().back()->gameObject()->GetComponent<engine::Rigidbody2D>());
}

// The count does not grow evenly with the gap: from 3.9 to 5 it rises by two, from 5 to 6 by
// eight.
INSTANTIATE_TEST_SUITE_P(Rope, RubberCount,
                         ::testing::Values(FlatCount{3.9f, 11}, FlatCount{5.0f, 13}, FlatCount{6.0f, 21}));

TEST_F(RopeFlat, StraightRopeCountsAndWideCollidersForLongRopes) {
    // A gap of 4.4 gives six points that keep the template's radius of 0.3. The gap of 8 further
    // down gives nine, each widened to 2.
    HangTarget* near = FlatBody({0.0f, 5.6f, 0.0f});
    auto* shortRope = FlatRopeAt<StraightRope>({0.0f, 10.0f, 0.0f}, near);
    shortRope->CreateNode();
    EXPECT_EQ(shortRope->PointList().size(), 6u);
    EXPECT_FLOAT_EQ(shortRope->PointList()[2]->gameObject()->GetComponent<engine::CircleCollider2D>()->radius(), 0.3f);

    HangTarget* far = FlatBody({6.0f, 2.0f, 0.0f});
    auto* longRope = FlatRopeAt<StraightRope>({6.0f, 10.0f, 0.0f}, far);
    longRope->CreateNode();
    ASSERT_EQ(longRope->PointList().size(), 9u);
    for (const auto& p : longRope->PointList())
        EXPECT_FLOAT_EQ(p->gameObject()->GetComponent<engine::CircleCollider2D>()->radius(), 2.0f);
    EXPECT_NE(far->GetComponent<engine::DistanceJoint2D>(), nullptr);
}

TEST_F(RopeFlat, StraightSplitKeepsTheTopPlusANewEndPoint) {
    HangTarget* body = FlatBody({0.0f, 5.0f, 0.0f});
    auto* rope = FlatRopeAt<StraightRope>({0.0f, 10.0f, 0.0f}, body);
    rope->CreateNode();
    ASSERT_EQ(rope->PointList().size(), 9u);
    // Copied because the split changes the rope's own list. The entries are Refs, which can later
    // tell whether their objects still exist.
    const std::vector<engine::Ref<Transform>> before = rope->PointList();

    // Points 0 to 2 stay and a new one is made halfway between points 3 and 4, as 0.5 asks, which
    // makes 3 + 1 = 4.
    rope->SplitRope(3, 0.5f);
    ASSERT_EQ(rope->PointList().size(), 4u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(rope->PointList()[i].get(), before[i].get());
    Transform* cutEnd = rope->PointList()[3].get();
    EXPECT_NEAR(cutEnd->position().y, (before[3]->position().y + before[4]->position().y) / 2.0f, 1e-4f);
    EXPECT_EQ(FlatRope::LiveHinge(cutEnd->gameObject()), nullptr);
    // A point's hinge connects to the next point down, so the last kept one has to be turned to
    // the new end, which itself needs no hinge.
    EXPECT_EQ(FlatRope::LiveHinge(before[2]->gameObject())->connectedBody(),
              cutEnd->gameObject()->GetComponent<engine::Rigidbody2D>());
    EXPECT_EQ(rope->Renderer()->Vertices().size(), 4u);
    // The lower points stay in the scene with the body still on the old end.
    Frames(1);
    // The frame lets pending destruction take effect, so a point that still exists here really was
    // left alone.
    for (size_t i = 3; i < before.size(); ++i) EXPECT_TRUE(before[i]) << i;

    // An id no point carries changes nothing; the last point cuts at itself.
    rope->SplitRope(99, 0.5f);
    EXPECT_EQ(rope->PointList().size(), 4u);
    // Nothing lies above point 0, so the new end is the whole list: 0 + 1 = 1.
    rope->SplitRope(0, 0.5f);
    EXPECT_EQ(rope->PointList().size(), 1u);
}
