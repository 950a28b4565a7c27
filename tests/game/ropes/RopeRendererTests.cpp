/*
 * Checks what a rope hands on for collision and drawing: a collider outline, a list of line points
 * and the positions of a LineRenderer. The outline test passes plain points to a static function.
 * The others build real ropes with CreateNode, and those that read line points run a frame first.
 */
#include "RopeTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "game/ropes/DirectRopeRenderer.h"

using engine::Vector2;
using engine::Vector3;

namespace {

class RopeLine : public ropetest::RopeWorld {};

}  // namespace

TEST(RopeColliderPath, StraightVerticalRopeGivesARectangleAroundTheLine) {
    const Vector2 points[] = {{1.0f, 8.0f}, {1.0f, 6.0f}, {1.0f, 4.0f}};
    std::vector<RopeRenderer::VerticesInfo> work;
    std::vector<Vector2> path;
    // The origin's x of 1 is taken off, so the left edge lands at 1 - 0.2 - 1 = -0.2. Three points
    // give two edge points each, six in all.
    RopeRenderer::BuildColliderPath(points, 0.2f, {1.0f, 0.0f}, work, path);
    ASSERT_EQ(path.size(), 6u);
    // Left edges (direction turned clockwise: -x for a rope running down)
    // top to bottom, then right edges bottom to top, relative to the origin.
    const Vector2 expected[] = {{-0.2f, 8.0f}, {-0.2f, 6.0f}, {-0.2f, 4.0f}, {0.2f, 4.0f}, {0.2f, 6.0f}, {0.2f, 8.0f}};
    for (size_t i = 0; i < path.size(); ++i) {
        EXPECT_NEAR(path[i].x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(path[i].y, expected[i].y, 1e-5f) << i;
    }
    // Width 0.4 all along.
    EXPECT_NEAR((path[0] - path[5]).magnitude(), 0.4f, 1e-5f);

    // The path still holds six corners from the first call, so this also shows that a lone point,
    // which has no direction, empties the output.
    RopeRenderer::BuildColliderPath(std::span<const Vector2>(points, 1), 0.2f, {}, work, path);
    EXPECT_TRUE(path.empty());
}

TEST_F(RopeLine, TurnedDirectRendererDrawsTheSameWorldLine) {
    auto* bodyA = MakeBody({0.0f, 4.0f, 0.0f});
    auto* plain = MakeRope({0.0f, 8.0f, 0.0f}, bodyA->transform());
    plain->CreateNode();

    auto* bodyB = MakeBody({6.0f, 4.0f, 0.0f});
    auto* go = engine::GameObject::Create("TurnedRope");
    // Kept inactive until the references below are set, so that activation meets a fully wired
    // rope.
    go->SetActive(false);
    go->transform()->SetPosition({6.0f, 8.0f, 0.0f});
    auto* lineGo = engine::GameObject::Create("Line");
    lineGo->transform()->SetParent(go->transform(), false);
    auto* direct = lineGo->AddComponent<DirectRopeRenderer>();
    auto* spawner = lineGo->AddComponent<Tavrin::Spawner>();
    spawner->Init(Tavrin::ObjectType::Null, linkTemplate_);
    auto* rope = go->AddComponent<Rope3D>();
    rope->isSpawnHook = false;
    rope->ropePointSpawner.Reset(spawner);
    rope->ropeRenderer.Reset(direct);
    rope->hangTargetTrans.Reset(bodyB->transform());
    go->SetActive(true);
    // Turned before the build: the links are placed in world space anyway.
    lineGo->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, 90.0f));
    rope->CreateNode();

    Frames(1);
    const auto& a = plain->Renderer()->LinePoints();
    const auto& b = direct->LinePoints();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        // Line points are local to the line object, so they go through TransformPoint before
        // comparing. Taking off each hook's position then cancels the 6 units between the two
        // ropes.
        const Vector3 worldA = plain->Renderer()->transform()->TransformPoint(a[i]) - Vector3(0.0f, 8.0f, 0.0f);
        const Vector3 worldB = direct->transform()->TransformPoint(b[i]) - Vector3(6.0f, 8.0f, 0.0f);
        EXPECT_NEAR((worldA - worldB).magnitude(), 0.0f, 1e-3f) << i;
    }
}

TEST_F(RopeLine, LinksStayVisibleWithoutHide) {
    auto* body = MakeBody({0.0f, 5.0f, 0.0f});
    auto* rope = MakeRope({0.0f, 8.0f, 0.0f}, body->transform());
    rope->Renderer()->isHide = false;
    rope->CreateNode();
    for (engine::Transform* link : Links(*rope))
        EXPECT_TRUE(link->gameObject()->GetComponent<engine::MeshRenderer>()->enabled());
}

TEST_F(RopeLine, LineRendererFollowsTheVertexList) {
    auto* body = MakeBody({0.0f, 4.8f, 0.0f});
    auto* rope = MakeRope({0.0f, 8.0f, 0.0f}, body->transform());
    auto* line = rope->Renderer()->gameObject()->AddComponent<engine::LineRenderer>();
    line->useWorldSpace = false;
    rope->CreateNode();
    // 8 - 4.8 = 3.2 rounds up to four links, and the body at the end of the chain makes the fifth
    // point. The count is already set before a frame runs.
    EXPECT_EQ(line->positionCount(), 5);
    Frames(1);
    EXPECT_EQ(line->positions(), rope->Renderer()->LinePoints());
    // Links 0 and 1 lie above the cut and leave two points. The id selects which rope's joint the
    // body lets go.
    rope->Renderer()->Split(2, rope->gameObject()->GetInstanceID());
    Frames(1);
    EXPECT_EQ(line->positionCount(), 2);
    rope->Reset();
    EXPECT_EQ(line->positionCount(), 0);
}
