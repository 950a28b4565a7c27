/*
 * Builds 3D ropes between a hook and a body and checks the chain that results. CreateNode spawns
 * links from the hook downwards, ties each to the one before, hangs the body on the last and gives
 * the renderer its points. Tests read that structure straight after the build and run frames where
 * physics, line drawing, deferred destruction or a rope that builds itself is involved. The rope
 * variants are checked for what they do differently from the plain one.
 */
#include "RopeTestSupport.h"

#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Vector3.h"
#include "game/ropes/AirRope.h"
#include "game/ropes/AutoSwingRope3D.h"
#include "game/ropes/BothObjRope.h"
#include "game/ropes/DirectRope3D.h"
#include "game/ropes/LastRopePoint.h"

using engine::HingeJoint;
using engine::Transform;
using engine::Vector3;

namespace {

class RopeBuild : public ropetest::RopeWorld {};

}  // namespace

TEST_F(RopeBuild, LinksAtQuarterRatesWithIdsFromTheHookAndTheBodyLast) {
    // The gap is 3.2 and gives four links, so they sit 3.2 / 4 = 0.8 apart, at 0, 1/4, 2/4 and 3/4
    // of the way. The body takes the place at the full distance.
    auto* body = MakeBody({0.0f, 4.8f, 0.0f});
    auto* rope = MakeRope({0.0f, 8.0f, 0.0f}, body->transform());
    rope->CreateNode();

    const auto links = Links(*rope);
    ASSERT_EQ(links.size(), 4u);
    // The node list counts the body's transform as its last entry, whereas Links returns the
    // spawned links alone: 4 + 1 = 5.
    ASSERT_EQ(rope->NodeList().size(), 5u);
    EXPECT_EQ(rope->NodeList().back().get(), body->transform());
    const float expectedY[] = {8.0f, 7.2f, 6.4f, 5.6f};
    for (size_t i = 0; i < links.size(); ++i) {
        EXPECT_EQ(links[i]->gameObject()->GetComponent<RopePoint>()->MyId(), static_cast<int>(i));
        EXPECT_NEAR(links[i]->position().y, expectedY[i], 1e-4f);
        EXPECT_FLOAT_EQ(links[i]->position().z, 0.0f);
        // The links live under the renderer's object, which the cutter relies on.
        EXPECT_EQ(links[i]->parent(), rope->Renderer()->transform());
        EXPECT_FLOAT_EQ(links[i]->gameObject()->GetComponent<engine::SphereCollider>()->radius(), 1.0f);
        // Hidden: the line draws the rope.
        EXPECT_FALSE(links[i]->gameObject()->GetComponent<engine::MeshRenderer>()->enabled());
    }
    // Each link hangs from the one above; the first from the rope object,
    // which has no body, so from a fixed point in space.
    EXPECT_EQ(links[0]->gameObject()->GetComponent<HingeJoint>()->connectedBody(), nullptr);
    EXPECT_EQ(links[0]->gameObject()->GetComponent<HingeJoint>()->anchor(), Vector3::zero);
    EXPECT_EQ(links[2]->gameObject()->GetComponent<HingeJoint>()->connectedBody(),
              links[1]->gameObject()->GetComponent<engine::Rigidbody>());

    // The body holds one joint, to the last link, under this rope's id.
    ASSERT_EQ(body->JointList().size(), 1u);
    EXPECT_EQ(body->JointList()[0].id, rope->gameObject()->GetInstanceID());
    EXPECT_EQ(body->JointList()[0].joint->connectedBody(), links[3]->gameObject()->GetComponent<engine::Rigidbody>());
    EXPECT_TRUE(body->IsHang());

    // The renderer draws the links and the body: five points, the last at the body.
    EXPECT_EQ(rope->Renderer()->Vertices().size(), 5u);
    Frames(1);
    ASSERT_EQ(rope->Renderer()->LinePoints().size(), 5u);
    // Line points are relative to the renderer's object, so its position is taken off the body's
    // before the two are compared.
    const Vector3 toBody = body->transform()->position() - rope->Renderer()->transform()->position();
    EXPECT_NEAR((rope->Renderer()->LinePoints().back() - toBody).magnitude(), 0.0f, 1e-4f);
}

TEST_F(RopeBuild, HingeLimitsFollowTheCurveAlongTheChain) {
    auto* body = MakeBody({0.0f, 4.0f, 0.0f});
    auto* rope = MakeRope({0.0f, 8.0f, 0.0f}, body->transform());
    // A straight curve from 0 to 1 returns its input, so the value at link i is simply i / 4.
    rope->curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    rope->CreateNode();
    const auto links = Links(*rope);
    ASSERT_EQ(links.size(), 4u);
    for (size_t i = 0; i < links.size(); ++i) {
        const auto* joint = links[i]->gameObject()->GetComponent<HingeJoint>();
        const float v = static_cast<float>(i) / 4.0f;
        EXPECT_TRUE(joint->useLimits());
        // The limits tighten from hook to body: link 0 may turn 180 degrees either way, link 2
        // gets halfway between 180 and 5, which is 92.5, and link 3 gets 48.75.
        EXPECT_NEAR(joint->limits().max, engine::Mathf::Lerp(180.0f, 5.0f, v), 1e-3f) << i;
        EXPECT_NEAR(joint->limits().min, engine::Mathf::Lerp(-180.0f, -5.0f, v), 1e-3f) << i;
    }
    // The body's own joint turns freely.
    EXPECT_FLOAT_EQ(body->JointList()[0].joint->limits().min, -180.0f);
    EXPECT_FLOAT_EQ(body->JointList()[0].joint->limits().max, 180.0f);
    EXPECT_EQ(body->JointList()[0].joint->axis(), Vector3::forward);
}

TEST_F(RopeBuild, ExtraLinksAndABowedChain) {
    auto* body = MakeBody({0.0f, 2.0f, 0.0f});
    auto* rope = MakeRope({0.0f, 8.0f, 0.0f}, body->transform());
    rope->addNodePoint = 2;
    rope->myInfo.addLength = 2.0f;
    rope->CreateNode();
    const auto links = Links(*rope);
    // A gap of 6 gives six links with default settings; the values above bring it to eight.
    ASSERT_EQ(links.size(), 8u);
    // Body straight below the hook: the bow bulges to the left.
    for (size_t i = 1; i < links.size(); ++i) EXPECT_LT(links[i]->position().x, 0.0f) << i;
}

TEST_F(RopeBuild, NoBodyBuildsNothing) {
    auto* rope = MakeRope({0.0f, 8.0f, 0.0f}, nullptr);
    // Without a body there is no end to build towards, so the call leaves both the list and the
    // spawner empty.
    rope->CreateNode();
    EXPECT_TRUE(rope->NodeList().empty());
    EXPECT_EQ(rope->PointSpawner()->transform()->childCount(), 0);
}

TEST_F(RopeBuild, BallHangsWithoutVisibleStretch) {
    auto* body = MakeBody({2.0f, -2.0f, 0.0f});
    auto* rope = MakeRope({0.0f, 8.0f, 0.0f}, body->transform());
    rope->CreateNode();
    // The distance is the root of 2² + 10², about 10.2, so the checks below allow roughly 9.18 to
    // 10.5.
    const float length = (Vector3(2.0f, -2.0f, 0.0f) - Vector3(0.0f, 8.0f, 0.0f)).magnitude();
    Frames(360);  // six seconds: the swing has settled a good deal
    const Vector3 p = body->transform()->position();
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);
    // At the bottom of its swing the chain is taut; at rest between swings it
    // may not be, so look at the longest hook distance of one more second.
    float longest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        // Takes the largest distance over the 60 frames; one sample could fall where the chain is
        // slack.
        longest = std::max(longest, (body->transform()->position() - Vector3(0.0f, 8.0f, 0.0f)).magnitude());
    }
    EXPECT_LT(longest, length * 1.03f);
    EXPECT_GT(longest, length * 0.9f);
    EXPECT_TRUE(body->IsHang());
}

TEST_F(RopeBuild, ResetRemovesEveryLinkAndARebuildHangsFromTheHookAgain) {
    auto* body = MakeBody({0.0f, 5.0f, 0.0f});
    auto* rope = MakeRope({0.0f, 8.0f, 0.0f}, body->transform());
    rope->CreateNode();
    ASSERT_EQ(Links(*rope).size(), 3u);
    rope->Reset();
    EXPECT_TRUE(rope->NodeList().empty());
    EXPECT_TRUE(rope->Renderer()->Vertices().empty());
    // With no links left the last node is the rope's own transform, which is where the next build
    // starts from.
    EXPECT_EQ(rope->LastNode(), rope->transform());
    // The lists empty at once, but destroyed links leave the hierarchy only when the frame ends.
    Frames(1);
    EXPECT_EQ(rope->PointSpawner()->transform()->childCount(), 0);

    // The bonus revive: a new body on the same rope.
    auto* next = MakeBody({0.0f, 5.0f, 0.0f});
    // The body passed here takes the place of the one the rope was made with.
    rope->CreateNode(next->transform());
    const auto links = Links(*rope);
    ASSERT_EQ(links.size(), 3u);
    // Ids start again from 0, and a first hinge without a connected body shows that the new chain
    // hangs from the hook and not from a leftover link.
    EXPECT_EQ(links[0]->gameObject()->GetComponent<RopePoint>()->MyId(), 0);
    EXPECT_EQ(links[0]->gameObject()->GetComponent<HingeJoint>()->connectedBody(), nullptr);
    EXPECT_TRUE(next->IsHang());
}

TEST_F(RopeBuild, AirRopeKeepsTheBodysMotionAndFreesItsFirstLink) {
    auto* body = MakeBody({0.0f, 4.0f, 0.0f});
    body->MyRb()->SetVelocity({3.0f, 0.0f, 0.0f});
    auto* rope = MakeRope<AirRope>({0.0f, 8.0f, 0.0f}, body->transform());
    rope->addStopJudgement = true;
    // A flat curve at 1 gives the same narrow limits along the chain, so a first link without
    // limits is the doing of this kind of rope and not of the curve.
    rope->curve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    rope->CreateNode();
    // Being caught does not stop the body here, unlike the plain rope at the end of this test.
    EXPECT_FLOAT_EQ(body->MyRb()->velocity().x, 3.0f);
    const auto links = Links(*rope);
    ASSERT_EQ(links.size(), 4u);
    EXPECT_FALSE(links[0]->gameObject()->GetComponent<HingeJoint>()->useLimits());
    EXPECT_TRUE(links[1]->gameObject()->GetComponent<HingeJoint>()->useLimits());
    EXPECT_TRUE(body->HasStopJudgement());

    // A plain rope stops the body it catches.
    auto* other = MakeBody({5.0f, 4.0f, 0.0f});
    other->MyRb()->SetVelocity({3.0f, 0.0f, 0.0f});
    MakeRope({5.0f, 8.0f, 0.0f}, other->transform())->CreateNode();
    EXPECT_EQ(other->MyRb()->velocity(), Vector3::zero);
}

TEST_F(RopeBuild, BothObjRopeMovesItsEndLinksOffTheRopeLayer) {
    auto* body = MakeBody({0.0f, 3.0f, 0.0f});
    auto* rope = MakeRope<BothObjRope>({0.0f, 8.0f, 0.0f}, body->transform());
    Frames(1);  // builds itself when it starts
    const auto links = Links(*rope);
    ASSERT_EQ(links.size(), 5u);
    EXPECT_EQ(links.front()->gameObject()->layer(), 12);
    // The end that changes layer is the last link, not the body, although the body closes the node
    // list. The body must stay on layer 0.
    EXPECT_EQ(links.back()->gameObject()->layer(), 12);
    for (size_t i = 1; i + 1 < links.size(); ++i) EXPECT_EQ(links[i]->gameObject()->layer(), 8);
    EXPECT_EQ(body->gameObject()->layer(), 0);
}

TEST_F(RopeBuild, SelfBuildingRopeBuildsOnceAtStart) {
    auto* body = MakeBody({0.0f, 5.0f, 0.0f});
    auto* rope = MakeRope<DirectRope3D>({0.0f, 8.0f, 0.0f}, body->transform());
    EXPECT_TRUE(rope->NodeList().empty());
    // The build comes with the first frame; the second would show a repeated build as extra links
    // or a second joint.
    Frames(2);
    EXPECT_EQ(Links(*rope).size(), 3u);
    EXPECT_EQ(body->JointList().size(), 1u);
}

TEST_F(RopeBuild, EndlessSwingDriverPushesTheLastLinkAlongItsMotion) {
    auto* body = MakeBody({0.0f, 4.0f, 0.0f});
    auto* rope = MakeRope<AutoSwingRope3D>({0.0f, 8.0f, 0.0f}, body->transform());
    // This flag is what puts a driver on the last link, and swingPower is handed to it. Both are
    // set before CreateNode because the driver is added during the build.
    rope->isSwingInfinity = true;
    rope->swingPower = 120;
    rope->CreateNode();
    const auto links = Links(*rope);
    auto* driver = links.back()->gameObject()->GetComponent<LastRopePoint>();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->Power(), 120);
    for (size_t i = 0; i + 1 < links.size(); ++i) EXPECT_EQ(links[i]->gameObject()->GetComponent<LastRopePoint>(), nullptr);

    // A small push grows into a swing.
    Frames(5);
    // The push has to come after the build, since a plain catch sets the body's velocity to zero.
    // The driver acts along existing motion, so it needs some to start with.
    body->MyRb()->SetVelocity({0.5f, 0.0f, 0.0f});
    float fastest = 0.0f;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        fastest = std::max(fastest, body->MyRb()->velocity().magnitude());
    }
    // The body starts straight below the hook, its lowest point, so an undriven swing would hardly
    // exceed the initial 0.5. Reaching 2 takes energy from the driver.
    EXPECT_GT(fastest, 2.0f);
}
