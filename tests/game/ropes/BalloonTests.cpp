/*
 * Checks the balloon's chain and its lift against plain mechanics. Each test wires up a balloon by
 * hand, lets its start build the links down to the load, and then compares forces and speeds with
 * values worked out from the mass of everything still attached. That mass is taken from the node
 * list, so the list must stay correct when the chain is cut or the load is exchanged.
 */
#include "RopeTestSupport.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Vector3.h"
#include "game/ropes/Balloon.h"
#include "game/ropes/FixCutter.h"

using engine::Vector3;

namespace {

// Used both for the weight the balloon has to carry and for the extra 9.81 N it gains once active.
constexpr float kG = 9.81f;

class BalloonLift : public ropetest::RopeWorld {
protected:
    void SetUp() override {
        // The base set-up has to run first, because the link template changed below comes from it.
        RopeWorld::SetUp();
        engine::Physics::ResetSettings();
        // Links without drag, so the rise can be checked against F = m a.
        linkTemplate_->GetComponent<engine::Rigidbody>()->SetDrag(0.0f);
        linkTemplate_->GetComponent<engine::Rigidbody>()->SetAngularDrag(0.0f);
    }

    // A balloon of mass 1 at `at` holding `body` (none: floats alone), built at its start.
    Balloon* MakeBalloon(const Vector3& at, engine::Transform* body, int addNodePoint = 0) {
        auto* go = engine::GameObject::Create("Balloon");
        // Inactive while it is being wired, so the balloon does not start before its spawner,
        // renderer and load are in place.
        go->SetActive(false);
        go->transform()->SetPosition(at);
        auto* rb = go->AddComponent<engine::Rigidbody>();
        rb->SetMass(1.0f);
        rb->SetAngularDrag(0.0f);
        // Keeps the balloon in the z plane and upright, so lift and load act along one line.
        rb->SetConstraints(engine::RigidbodyConstraints::FreezePositionZ | engine::RigidbodyConstraints::FreezeRotation);
        auto* line = engine::GameObject::Create("Line");
        line->transform()->SetParent(go->transform(), false);
        auto* renderer = line->AddComponent<RopeRenderer>();
        auto* spawner = line->AddComponent<Tavrin::Spawner>();
        spawner->Init(Tavrin::ObjectType::Null, linkTemplate_);
        auto* balloon = go->AddComponent<Balloon>();
        balloon->isSpawnHook = false;
        balloon->ropePointSpawner.Reset(spawner);
        balloon->ropeRenderer.Reset(renderer);
        balloon->hangTargetTrans.Reset(body);
        balloon->addNodePoint = addNodePoint;
        go->SetActive(true);
        return balloon;
    }

    // The load is the last entry of the node list, so its mass is included while it hangs. After a
    // cut the list holds just the upper links, and the sum shrinks with it. Empty entries are
    // skipped.
    static float AssemblyMass(const Balloon& balloon) {
        float m = balloon.MyRb()->mass();
        for (const auto& entry : balloon.NodeList())
            if (entry) m += entry->gameObject()->GetComponent<engine::Rigidbody>()->mass();
        return m;
    }
};

}  // namespace

TEST_F(BalloonLift, TheChainHasALinkPerOnePointFourUnitsAndHangsFreely) {
    struct Case {
        float height;
        int addNodePoint;
        size_t links;
    } cases[] = {{7.0f, 0, 5}, {3.0f, 0, 3}, {1.4f, 0, 1}, {3.0f, 2, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        engine::Runtime::Reset();
        // The reset just above discards the scene, so each case needs a fresh link template before
        // anything is built from it.
        linkTemplate_ = MakeLinkTemplate();
        auto* body = MakeBody({0.0f, 0.0f, 0.0f});
        Balloon* balloon = MakeBalloon({0.0f, c.height, 0.0f}, body->transform(), c.addNodePoint);
        EXPECT_TRUE(balloon->NodeList().empty());  // built at its start
        Frames(1);
        const auto links = Links(*balloon);
        ASSERT_EQ(links.size(), c.links);
        // One entry more than the links, since the load closes the list.
        ASSERT_EQ(balloon->NodeList().size(), c.links + 1);
        EXPECT_EQ(balloon->NodeList().back().get(), body->transform());
        for (size_t i = 0; i < links.size(); ++i) {
            EXPECT_EQ(links[i]->gameObject()->GetComponent<RopePoint>()->MyId(), static_cast<int>(i));
            const auto* joint = links[i]->gameObject()->GetComponent<engine::HingeJoint>();
            // The hinge carries limits of -5 to 5 but does not apply them, which is what lets the
            // chain hang freely.
            EXPECT_FALSE(joint->useLimits());
            EXPECT_FLOAT_EQ(joint->limits().min, -5.0f);
            EXPECT_FLOAT_EQ(joint->limits().max, 5.0f);
            // Each link hangs from the one before it, and the first from the balloon's own body.
            EXPECT_EQ(joint->connectedBody(), i == 0 ? balloon->MyRb()
                                                     : links[i - 1]->gameObject()->GetComponent<engine::Rigidbody>());
            // Links are spaced evenly from the balloon down, stopping one step short of the load:
            // at height 7.0 they sit at 7.0, 5.6, 4.2, 2.8 and 1.4.
            EXPECT_NEAR(links[i]->position().y, c.height * (1.0f - static_cast<float>(i) / static_cast<float>(c.links)),
                        1e-3f);
        }
        ASSERT_EQ(body->JointList().size(), 1u);
        EXPECT_EQ(body->JointList()[0].id, balloon->RopeId());
    }
}

TEST_F(BalloonLift, ItHoversWithItsLoadThenRisesSlowlyOnceActive) {
    auto* body = MakeBody({0.0f, 0.0f, 0.0f}, 10.0f);
    Balloon* balloon = MakeBalloon({0.0f, 6.0f, 0.0f}, body->transform());
    Frames(1);
    const float mass = AssemblyMass(*balloon);
    // At rest the lift equals the weight of balloon, links and load together, so nothing should
    // drift over the next two seconds.
    EXPECT_NEAR(balloon->GetPower().y, mass * kG, 1e-3f);

    Frames(120);
    EXPECT_NEAR(balloon->transform()->position().y, 6.0f, 0.05f);
    EXPECT_NEAR(body->transform()->position().y, 0.0f, 0.1f);

    balloon->Active();
    EXPECT_TRUE(balloon->IsActive());
    Frames(60);
    // The extra 9.81 N lifts the whole assembly: a = 9.81 / its mass.
    const float expected = kG / mass * 1.0f;
    // After one second from rest the speed equals the acceleration. Balloon and load must agree,
    // since the chain between them is taut.
    EXPECT_NEAR(balloon->MyRb()->velocity().y, expected, expected * 0.15f);
    EXPECT_NEAR(body->MyRb()->velocity().y, expected, expected * 0.15f);
    EXPECT_GT(body->transform()->position().y, 0.2f);
}

TEST_F(BalloonLift, AfterItsChainIsCutTheLoadFallsAndTheBalloonFliesOff) {
    auto* body = MakeBody({0.0f, 0.0f, 0.0f}, 10.0f);
    Balloon* balloon = MakeBalloon({0.0f, 6.0f, 0.0f}, body->transform());
    balloon->Active();
    Frames(30);
    const float riseBefore = balloon->MyRb()->velocity().y;

    const auto links = Links(*balloon);
    ASSERT_EQ(links.size(), 5u);
    // Before the cut the list holds links 0 to 4 and the load. Cutting link 3 drops it and
    // everything below from the list and also removes the load's joint record.
    FixCutter::CutLink(*links[3]->gameObject()->GetComponent<engine::Collider>());
    EXPECT_TRUE(body->JointList().empty());
    ASSERT_EQ(balloon->NodeList().size(), 3u);  // links 0 to 2 stay with the balloon
    const float upper = AssemblyMass(*balloon);
    // The lift is recomputed for the lighter remainder. The balloon is active here, yet GetPower
    // still reports just the balancing part, without the extra force.
    EXPECT_NEAR(balloon->GetPower().y, upper * kG, 1e-3f);

    Frames(30);
    // Half a second of free fall gives about -4.9, so -3 leaves room for the small upward speed it
    // had before.
    EXPECT_LT(body->MyRb()->velocity().y, -3.0f);
    // 9.81 N on the balloon and three links: several times the loaded rise.
    const float gained = balloon->MyRb()->velocity().y - riseBefore;
    // Thirty frames are half a second, hence the factor 0.5 on the acceleration.
    EXPECT_NEAR(gained, kG / upper * 0.5f, kG / upper * 0.5f * 0.2f);
}

TEST_F(BalloonLift, MovingTheLoadReleasesOnlyTheBalloonsJoint) {
    auto* first = MakeBody({0.0f, 0.0f, 0.0f});
    auto* second = MakeBody({0.0f, -0.5f, 0.0f});
    Rope3D* rope = MakeRope({3.0f, 6.0f, 0.0f}, first->transform());
    rope->CreateNode();
    Balloon* balloon = MakeBalloon({0.0f, 6.0f, 0.0f}, first->transform());
    Frames(1);
    // Two ropes hold the same body, and each joint record carries the id of its rope; that id
    // decides which one is released.
    ASSERT_EQ(first->JointList().size(), 2u);
    const size_t count = balloon->NodeList().size();

    balloon->CreateNode(second->transform());
    ASSERT_EQ(first->JointList().size(), 1u);
    EXPECT_EQ(first->JointList()[0].id, rope->RopeId());
    ASSERT_EQ(second->JointList().size(), 1u);
    EXPECT_EQ(second->JointList()[0].id, balloon->RopeId());
    EXPECT_EQ(second->JointList()[0].joint->connectedBody(),
              balloon->LastNode()->gameObject()->GetComponent<engine::Rigidbody>());
    // The chain is not rebuilt: the new load replaces the old one as the last node and as the
    // renderer's last vertex, and is joined to the existing last link.
    EXPECT_EQ(balloon->NodeList().size(), count);
    EXPECT_EQ(balloon->NodeList().back().get(), second->transform());
    EXPECT_EQ(balloon->Renderer()->Vertices().back().get(), second->transform());
}

TEST_F(BalloonLift, WithoutALoadItBuildsNothingAndFloatsOnItsOwnWeight) {
    Balloon* balloon = MakeBalloon({0.0f, 6.0f, 0.0f}, nullptr);
    balloon->CreateNode();  // before its start: the start builds, or not
    Frames(60);
    EXPECT_TRUE(balloon->NodeList().empty());
    EXPECT_NEAR(balloon->GetPower().y, kG, 1e-4f);
    EXPECT_NEAR(balloon->transform()->position().y, 6.0f, 1e-3f);
    // A stage asking it to hang a body before its start does not build twice.
    auto* body = MakeBody({0.0f, 3.0f, 0.0f});
    // The start has already run without a load, so this call builds the chain itself: 3.0 / 1.4
    // rounds up to 3 links, with a single joint on the body.
    balloon->CreateNode(body->transform());
    EXPECT_EQ(Links(*balloon).size(), 3u);
    EXPECT_EQ(body->JointList().size(), 1u);
}
