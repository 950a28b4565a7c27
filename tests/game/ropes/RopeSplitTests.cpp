#include "RopeTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"

using engine::Transform;
using engine::Vector3;

namespace {

// Counts the calls the stage layer and the toggle block rely on.
class CountingBody : public HangTarget3D {
public:
    void ReleasedAll() override { ++releasedAll; }
    int releasedAll = 0;
};

class RopeSplit : public ropetest::RopeWorld {
protected:
    // A body at (0, 4) on two ropes, hooks at (-2, 8) and (2, 8), 5 links each.
    void SetUp() override {
        RopeWorld::SetUp();
        body = MakeBody<CountingBody>({0.0f, 4.0f, 0.0f});
        left = MakeRope({-2.0f, 8.0f, 0.0f}, body->transform());
        right = MakeRope({2.0f, 8.0f, 0.0f}, body->transform());
        left->CreateNode();
        right->CreateNode();
    }
    static int RopeObjectId(const Rope3D& rope) { return rope.gameObject()->GetInstanceID(); }

    CountingBody* body = nullptr;
    Rope3D* left = nullptr;
    Rope3D* right = nullptr;
};

}  // namespace

TEST_F(RopeSplit, CuttingLinkTwoKeepsTheTopAndReleasesOnlyThatRopesJoint) {
    ASSERT_EQ(Links(*left).size(), 5u);
    ASSERT_EQ(body->JointList().size(), 2u);
    const auto before = Links(*left);
    const std::vector<engine::Ref<Transform>> refs(before.begin(), before.end());

    left->Renderer()->Split(2, RopeObjectId(*left));
    // The rope keeps, and draws, the part above the cut.
    ASSERT_EQ(left->NodeList().size(), 2u);
    EXPECT_EQ(left->NodeList()[0].get(), before[0]);
    EXPECT_EQ(left->NodeList()[1].get(), before[1]);
    EXPECT_EQ(left->Renderer()->Vertices().size(), 2u);
    // Only the left rope's joint went.
    ASSERT_EQ(body->JointList().size(), 1u);
    EXPECT_EQ(body->JointList()[0].id, RopeObjectId(*right));
    EXPECT_TRUE(body->IsHang());
    EXPECT_EQ(body->releasedAll, 0);

    Frames(1);
    // The cut link and everything below it are gone; the body is not.
    EXPECT_TRUE(refs[0] && refs[1]);
    for (size_t i = 2; i < refs.size(); ++i) EXPECT_FALSE(refs[i]) << i;
    EXPECT_EQ(left->PointSpawner()->transform()->childCount(), 2);
    EXPECT_EQ(left->Renderer()->LinePoints().size(), 2u);
    EXPECT_NE(body->gameObject(), nullptr);
    EXPECT_EQ(Links(*right).size(), 5u);

    // The second rope's cut frees the body.
    right->Renderer()->Split(0, RopeObjectId(*right));
    EXPECT_TRUE(right->NodeList().empty());
    EXPECT_TRUE(body->JointList().empty());
    EXPECT_FALSE(body->IsHang());
    EXPECT_EQ(body->releasedAll, 1);
    Frames(1);
    EXPECT_EQ(right->PointSpawner()->transform()->childCount(), 0);
}

TEST_F(RopeSplit, EraseBothSidesRemovesTheWholeRope) {
    left->Renderer()->eraseRopeBothInCut = true;
    left->Renderer()->Split(3, RopeObjectId(*left));
    EXPECT_TRUE(left->NodeList().empty());
    EXPECT_EQ(left->LastNode(), left->transform());
    EXPECT_EQ(body->JointList().size(), 1u);
    Frames(1);
    EXPECT_EQ(left->PointSpawner()->transform()->childCount(), 0);
}

TEST_F(RopeSplit, UnknownIdEmptiesTheLineAndReleasesNothing) {
    left->Renderer()->Split(42, RopeObjectId(*left));
    EXPECT_TRUE(left->NodeList().empty());
    EXPECT_EQ(body->JointList().size(), 2u);
    Frames(1);
    // The links themselves stay where they are.
    EXPECT_EQ(left->PointSpawner()->transform()->childCount(), 5);
}

TEST_F(RopeSplit, ReleaseJointWithAnUnknownIdStillReportsAnEmptyList) {
    body->ReleaseJoint(12345);
    EXPECT_EQ(body->JointList().size(), 2u);
    EXPECT_EQ(body->releasedAll, 0);

    auto* loose = MakeBody<CountingBody>({6.0f, 0.0f, 0.0f});
    loose->ReleaseJoint(12345);
    EXPECT_EQ(loose->releasedAll, 1);
}

TEST_F(RopeSplit, ReleaseAllCutsEveryRopeAtItsLastLink) {
    body->ReleaseAll();
    EXPECT_TRUE(body->JointList().empty());
    EXPECT_FALSE(body->IsHang());
    EXPECT_EQ(body->releasedAll, 1);
    // Each rope keeps everything above its last link.
    EXPECT_EQ(left->NodeList().size(), 4u);
    EXPECT_EQ(right->NodeList().size(), 4u);
}

TEST_F(RopeSplit, ACutBodyFallsAndTheOtherRopeHoldsIt) {
    Frames(30);
    const Vector3 hanging = body->transform()->position();
    left->Renderer()->Split(1, RopeObjectId(*left));
    Frames(90);
    // It swings over to the right hook's side, still held below it.
    const Vector3 p = body->transform()->position();
    EXPECT_GT(p.x, hanging.x + 0.5f);
    const float reach = (Vector3(2.0f, 8.0f, 0.0f) - Vector3(0.0f, 4.0f, 0.0f)).magnitude();
    EXPECT_LT((p - Vector3(2.0f, 8.0f, 0.0f)).magnitude(), reach * 1.05f);

    right->Renderer()->Split(4, RopeObjectId(*right));
    EXPECT_FALSE(body->IsHang());
    const float y = body->transform()->position().y;
    Frames(90);
    EXPECT_LT(body->transform()->position().y, y - 3.0f);  // in free fall, whatever its swing
}
