/*
 * Drives the rope cutter with strokes given in world coordinates and checks what each stroke
 * leaves behind. The fixture hangs bodies on straight ropes whose link positions are known, a test
 * hands a stroke to the cutter, and the result is read from the rope's node list, the body's joint
 * list and the cut link's own components. Those lists change within the call, while hierarchy
 * counts are read a frame later. Separate tests cover the stroke's geometry and how far the
 * scissors open.
 */
#include "RopeTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/ropes/CutStroke.h"
#include "game/ropes/FixCutter.h"
#include "game/ropes/ScissorsIcon.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// World with one cutter and a row of hanging bodies. Entries in bodies follow the order of the
// HangAt calls, so bodies[i] belongs to the i-th rope hung.
class CutterStroke : public ropetest::RopeWorld {
protected:
    void SetUp() override {
        RopeWorld::SetUp();
        cutter = engine::GameObject::Create("Cutter")->AddComponent<FixCutter>();
    }
    // A vertical rope from (x, 8) to a body at (x, 2): six links 1 apart.
    Rope3D* HangAt(float x) {
        auto* body = MakeBody({x, 2.0f, 0.0f});
        auto* rope = MakeRope({x, 8.0f, 0.0f}, body->transform());
        rope->CreateNode();
        bodies.push_back(body);
        return rope;
    }
    FixCutter* cutter = nullptr;
    std::vector<HangTarget3D*> bodies;
};

}  // namespace

TEST(CutterGeometry, StrokeBoxesLieOnTheSegment) {
    const CutStroke s = CutStroke::FromWorld({-3.0f, 1.0f}, {3.0f, 1.0f});
    EXPECT_FLOAT_EQ(s.distance, 6.0f);
    EXPECT_FLOAT_EQ(s.angle, 0.0f);
    EXPECT_EQ(s.center, Vector2(0.0f, 1.0f));
    // The long half extent is half the stroke, 6 / 2 = 3; the other two are a fixed thickness.
    EXPECT_EQ(s.ThinBoxHalfExtents(), Vector3(3.0f, 0.18f, 0.2f));
    const Vector3 d = s.Direction();
    EXPECT_NEAR(d.x, 1.0f, 1e-6f);
    EXPECT_NEAR(d.y, 0.0f, 1e-6f);

    const CutStroke diag = CutStroke::FromWorld({0.0f, 0.0f}, {-2.0f, -2.0f});
    // The angle is signed and keeps the drag direction: (-2, -2) gives -135 degrees, not the 45 of
    // the same line drawn the other way.
    EXPECT_NEAR(diag.angle, -135.0f, 1e-4f);
    // The thin box's long axis runs along the stroke.
    const Vector3 along = diag.ThinBoxRotation() * Vector3::right;
    EXPECT_NEAR(along.x, -0.7071f, 1e-3f);
    EXPECT_NEAR(along.y, -0.7071f, 1e-3f);
}

TEST_F(CutterStroke, OneStrokeCutsEachCrossedRopeOnce) {
    Rope3D* ropes[] = {HangAt(-4.0f), HangAt(0.0f), HangAt(4.0f)};
    // At x 8 this rope lies beyond the stroke's end at x 6, so it must keep its joint and its full
    // list.
    Rope3D* spare = HangAt(8.0f);
    // A horizontal stroke across the three ropes between y 4.6 and 4.6.
    EXPECT_TRUE(cutter->Cut(CutStroke::FromWorld({-6.0f, 4.6f}, {6.0f, 4.6f})));
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(bodies[static_cast<size_t>(i)]->JointList().empty()) << i;
        // An uncut list holds 7 entries, six links at y 8 down to 3 plus the body. The stroke at
        // 4.6 passes between link 3 at y 5 and link 4 at y 4, so at least links 0 to 2 remain.
        EXPECT_LT(ropes[i]->NodeList().size(), 6u) << i;
        EXPECT_GE(ropes[i]->NodeList().size(), 3u) << i;  // cut near y 4.6, not at the top
    }
    EXPECT_EQ(bodies[3]->JointList().size(), 1u);
    EXPECT_EQ(spare->NodeList().size(), 7u);
    Frames(1);
    for (HangTarget3D* body : {bodies[0], bodies[1], bodies[2]}) EXPECT_FALSE(body->IsHang());
}

TEST_F(CutterStroke, AStrokeAlongOneRopeCutsItOnlyOnce) {
    Rope3D* rope = HangAt(0.0f);
    // Straight down the chain through several links.
    EXPECT_TRUE(cutter->Cut(CutStroke::FromWorld({0.05f, 7.5f}, {0.05f, 3.0f})));
    // One link was cut: the rope kept the part above the first link reported.
    const size_t kept = rope->NodeList().size();
    EXPECT_LT(kept, 6u);
    Frames(1);
    // After a cut the list no longer ends with the body, so its size equals the number of links
    // still under the spawner. The frame before lets removed links leave the hierarchy.
    EXPECT_EQ(rope->PointSpawner()->transform()->childCount(), static_cast<int>(kept));
    EXPECT_TRUE(bodies[0]->JointList().empty());
}

TEST_F(CutterStroke, AStrokeEndingOnALinkCutsIt) {
    Rope3D* rope = HangAt(0.0f);
    // Ends inside the link at (0, 5) without crossing the chain.
    EXPECT_TRUE(cutter->Cut(CutStroke::FromWorld({-3.0f, 5.0f}, {-0.2f, 5.0f})));
    EXPECT_EQ(rope->NodeList().size(), 3u);  // links 0..2 kept; link 3 sits at y 5
}

TEST_F(CutterStroke, TapsAndMissesCutNothing) {
    Rope3D* rope = HangAt(0.0f);
    // This point lies right on link 3, yet a stroke without length cuts nothing.
    EXPECT_FALSE(cutter->Cut(CutStroke::FromWorld({0.0f, 5.0f}, {0.0f, 5.0f})));
    // Here the stroke has length but starts 2 to the right of the chain.
    EXPECT_FALSE(cutter->Cut(CutStroke::FromWorld({2.0f, 5.0f}, {6.0f, 5.0f})));
    EXPECT_EQ(rope->NodeList().size(), 7u);
    EXPECT_EQ(bodies[0]->JointList().size(), 1u);
}

TEST_F(CutterStroke, ACutLinkStopsCollidingAndBreaksAtTheNextStep) {
    Rope3D* rope = HangAt(0.0f);
    // The links are fetched before the cut because link 3, at y 5, drops out of the node list
    // during it.
    const auto links = Links(*rope);
    engine::Transform* link = links[3];
    ASSERT_TRUE(cutter->Cut(CutStroke::FromWorld({-2.0f, 5.0f}, {2.0f, 5.0f})));
    EXPECT_TRUE(link->gameObject()->GetComponent<engine::SphereCollider>()->isTrigger());
    EXPECT_FALSE(link->gameObject()->GetComponent<engine::MeshRenderer>()->enabled());
    // Any load exceeds a negative break force, so the hinge gives way when physics next steps; no
    // frame is run here, so the joint can still be read.
    EXPECT_LT(link->gameObject()->GetComponent<engine::HingeJoint>()->breakForce(), 0.0f);
}

TEST_F(CutterStroke, SwitchedOffItIgnoresStrokes) {
    cutter->UpdateCutState(false);
    EXPECT_FALSE(cutter->canCut);
    EXPECT_FALSE(cutter->IsStroking());
}

TEST(CutterScissors, BladesOpenWithTheStrokeUpToTheirLimit) {
    EXPECT_FLOAT_EQ(ScissorsIcon::Opening(0.0f, 350.0f), 0.0f);
    // The opening grows in proportion to the stroke: 175 / 350 * 35 = 17.5. A stroke of 900 would
    // give 90 but is held at 35.
    EXPECT_FLOAT_EQ(ScissorsIcon::Opening(175.0f, 350.0f), 17.5f);
    EXPECT_FLOAT_EQ(ScissorsIcon::Opening(350.0f, 350.0f), 35.0f);
    EXPECT_FLOAT_EQ(ScissorsIcon::Opening(900.0f, 350.0f), 35.0f);
}
