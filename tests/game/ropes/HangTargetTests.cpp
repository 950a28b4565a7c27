/*
 * Checks how a hanging body lands, is caught by ropes, takes pushes and shows hit effects. Landing
 * is asked for directly on bodies held still above static blocks. Pushes and hits need frames,
 * because velocity changes and contacts are worked out in the physics step. The effect test
 * follows a hit from the tag of the struck object to the pool that puts out the matching effect.
 */
#include "RopeTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "framework/pooling/ObjectPutter.h"
#include "framework/pooling/SpawnerTable.h"
#include "game/ropes/StopJudgement.h"

using engine::Vector3;

namespace {

class HangBody : public ropetest::RopeWorld {
protected:
    // A static block on the layer "Block" whose top face is at `top`,
    // spanning x from minX to maxX.
    static void Block(float minX, float maxX, float top) {
        auto* go = engine::GameObject::Create("Block");
        go->SetLayer(9);
        go->SetTag("Block");
        // The box is 1 high and centred on its object, so the centre lies 0.5 below the top.
        // Block(10, 14, 0) gives a centre at (12, -0.5) and a width of 4.
        go->transform()->SetPosition({(minX + maxX) * 0.5f, top - 0.5f, 0.0f});
        go->AddComponent<engine::BoxCollider>()->SetSize({maxX - minX, 1.0f, 2.0f});
    }
};

}  // namespace

TEST_F(HangBody, LandsOnlyWhenBothRaysFindABlock) {
    auto* body = MakeBody({0.0f, 0.5f, 0.0f});
    // Gravity does not move a kinematic body, so the height above the block stays as placed.
    body->MyRb()->SetIsKinematic(true);
    body->radius = 1.8f;
    Block(-3.0f, 3.0f, 0.0f);  // 0.5 below the centre; the rays are 1.9 long
    EXPECT_TRUE(body->IsLand());

    auto* edge = MakeBody({10.0f, 0.5f, 0.0f});
    edge->MyRb()->SetIsKinematic(true);
    // The block begins exactly at the body's x, so the other ray finds nothing, and one hit is not
    // enough to count as landed.
    Block(10.0f, 14.0f, 0.0f);  // only the right ray (x + 0.1) hits
    EXPECT_FALSE(edge->IsLand());

    auto* high = MakeBody({20.0f, 3.0f, 0.0f});
    high->MyRb()->SetIsKinematic(true);
    Block(17.0f, 23.0f, 0.0f);  // 3 below: out of reach
    EXPECT_FALSE(high->IsLand());
}

TEST_F(HangBody, HangStopsTheBodyAndAddsOneJointPerRope) {
    auto* body = MakeBody({0.0f, 4.0f, 0.0f});
    body->MyRb()->SetVelocity({2.0f, 1.0f, 0.0f});
    body->MyRb()->SetAngularVelocity({0.0f, 0.0f, 3.0f});
    // Each CreateNode catches the body anew. The joint list and the components on the object must
    // agree at three, so no rope replaces another's joint or leaves a stray one.
    for (float x : {-2.0f, 0.0f, 2.0f}) MakeRope({x, 8.0f, 0.0f}, body->transform())->CreateNode();
    EXPECT_EQ(body->JointList().size(), 3u);
    EXPECT_EQ(body->GetComponents<engine::HingeJoint>().size(), 3u);
    EXPECT_EQ(body->MyRb()->velocity(), Vector3::zero);
    EXPECT_EQ(body->MyRb()->angularVelocity(), Vector3::zero);
}

TEST_F(HangBody, PushAddsAVelocityChange) {
    auto* body = MakeBody({0.0f, 4.0f, 0.0f});
    body->MyRb()->SetUseGravity(false);
    // The speed gained is the direction times the power, whatever the body's mass. The third
    // argument asks for a stop judgement, the fourth for the removal of the present one.
    body->Push({1.0f, 0.0f, 0.0f}, 5.0f, false, false);
    Frames(2);  // the change acts at the next physics step
    EXPECT_NEAR(body->MyRb()->velocity().x, 5.0f, 1e-3f);
    EXPECT_FALSE(body->HasStopJudgement());
    // With a power of zero the motion is unchanged and just the flags matter.
    body->Push({0.0f, 1.0f, 0.0f}, 0.0f, true, false);
    EXPECT_TRUE(body->HasStopJudgement());
    EXPECT_TRUE(StopJudgement::IsWatching(*body));
    const int first = body->GetComponent<StopJudgement>()->GetInstanceID();

    // Both flags: the old judgement goes first, then a fresh one watches.
    body->Push({0.0f, 1.0f, 0.0f}, 0.0f, true, true);
    EXPECT_TRUE(body->HasStopJudgement());
    // Destroyed components stay on the object until the frame ends, so the count is taken after
    // one. The instance id then tells the new judgement from the old.
    Frames(1);
    const auto judgements = body->GetComponents<StopJudgement>();
    ASSERT_EQ(judgements.size(), 1u);
    EXPECT_NE(judgements[0]->GetInstanceID(), first);

    // Removal shows at once in both queries, with no frame in between.
    body->Push({0.0f, 1.0f, 0.0f}, 0.0f, false, true);
    EXPECT_FALSE(body->HasStopJudgement());
    EXPECT_FALSE(StopJudgement::IsWatching(*body));
}

TEST_F(HangBody, HitsShowTheEffectOfWhatTheyHit) {
    Tavrin::SpawnerTable table;
    table.spawnerType = Tavrin::SpawnerType::Effect;
    auto* dust = engine::GameObject::Create("Dust");
    dust->SetActive(false);
    auto* burst = engine::GameObject::Create("Burst");
    burst->SetActive(false);
    table.infoList.push_back({Tavrin::ObjectType::NormalCollisionEffect, dust});
    table.infoList.push_back({Tavrin::ObjectType::CollisionEffect, burst});
    auto* putterGo = engine::GameObject::Create("ObjectPutter");
    // The putter is inactive until its table list is filled, so that its start-up finds the table.
    putterGo->SetActive(false);
    auto* putter = putterGo->AddComponent<Tavrin::ObjectPutter>();
    putter->tableList = {&table};
    putterGo->SetActive(true);

    const auto slab = [](float x, const char* tag) {
        auto* go = engine::GameObject::Create(tag);
        go->SetTag(tag);
        // Half the height below zero puts the slab's top at y 0, 2 under the centre of a body
        // dropped on it.
        go->transform()->SetPosition({x, -0.5f, 0.0f});
        go->AddComponent<engine::BoxCollider>()->SetSize({4.0f, 1.0f, 2.0f});
    };
    slab(0.0f, "Block");
    MakeBody({0.0f, 2.0f, 0.0f});
    Frames(40);
    const auto active = [&](Tavrin::ObjectType type) {
        // A type may have no spawner, which counts as nothing shown.
        Tavrin::Spawner* s = putter->GetSpawner(type);
        return s ? s->GetCountOfCurrentActivateObj() : 0;
    };
    EXPECT_GE(active(Tavrin::ObjectType::NormalCollisionEffect), 1);
    EXPECT_EQ(active(Tavrin::ObjectType::CollisionEffect), 0);

    slab(10.0f, "Target");
    MakeBody({10.0f, 2.0f, 0.0f});
    slab(20.0f, "Untagged");
    MakeBody({20.0f, 2.0f, 0.0f});
    // Taken after the first hit, this is the baseline for the next two drops: the one on "Target"
    // may add only to the other effect, and the one on "Untagged" must add no dust.
    const int dustBefore = active(Tavrin::ObjectType::NormalCollisionEffect);
    Frames(40);
    EXPECT_GE(active(Tavrin::ObjectType::CollisionEffect), 1);
    EXPECT_EQ(active(Tavrin::ObjectType::NormalCollisionEffect), dustBefore);
}
