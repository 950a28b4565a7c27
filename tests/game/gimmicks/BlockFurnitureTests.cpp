/*
 * Checks how blocks, rollers, stoppers, boxes and toggles behave once their components have
 * started, using small scenes built by hand in a rope test world. Objects whose start-up code
 * depends on children, references or flags are built inactive and switched on last. A test then
 * calls a method directly or lets frames run, and reads the result from the transform, the
 * rigidbody or the joint.
 */
#include "../ropes/RopeTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "game/gimmicks/BaseBlock.h"
#include "game/gimmicks/Box.h"
#include "game/gimmicks/ObjStopper.h"
#include "game/gimmicks/Roller.h"
#include "game/gimmicks/ToggleObj.h"

using engine::RigidbodyConstraints;
using engine::Vector3;

namespace {

class BlockFurniture : public ropetest::RopeWorld {};

}  // namespace

TEST_F(BlockFurniture, BlockJoinsTheBlockLayerAtStart) {
    auto* go = engine::GameObject::Create("Floor");
    go->AddComponent<engine::BoxCollider>();
    go->AddComponent<BaseBlock>();
    Frames(1);
    EXPECT_EQ(go->layer(), 9);
}

TEST_F(BlockFurniture, RollerTurnsClockwiseAtItsSpeed) {
    auto* go = engine::GameObject::Create("Roller");
    auto* roller = go->AddComponent<Roller>();
    roller->SetEnabled(false);
    roller->Roll(1.0f);
    // Angles are reported from 0 to 360, so a clockwise turn of 10 degrees reads 350. The second
    // roll turns 90 × 0.5 = 45 degrees more, giving 305.
    EXPECT_NEAR(go->transform()->eulerAngles().z, 350.0f, 1e-3f);
    roller->rollSpeed = 90;
    roller->Roll(0.5f);
    EXPECT_NEAR(go->transform()->eulerAngles().z, 305.0f, 1e-3f);
}

TEST_F(BlockFurniture, StopperHoldsItsBodiesUntilTheStageIsLive) {
    auto* group = engine::GameObject::Create("Stopper");
    group->SetActive(false);
    std::vector<engine::Rigidbody*> bodies;
    for (int i = 0; i < 3; ++i) {
        auto* box = engine::GameObject::Create("Box");
        box->transform()->SetParent(group->transform(), false);
        box->transform()->SetLocalPosition({static_cast<float>(i), 5.0f + static_cast<float>(i), 0.0f});
        box->AddComponent<engine::BoxCollider>();
        bodies.push_back(box->AddComponent<engine::Rigidbody>());
    }
    auto* stopper = group->AddComponent<ObjStopper>();
    // The three boxes are parented before this switch, so the stopper finds them as it starts; the
    // list is checked with no frame in between.
    group->SetActive(true);
    ASSERT_EQ(stopper->RbList().size(), 3u);
    Frames(60);
    for (auto* rb : bodies) {
        EXPECT_TRUE(rb->isKinematic());
        EXPECT_FALSE(rb->useGravity());
    }
    // Sixty frames of free fall would have carried the box well below 5, so an unchanged height
    // shows it was held from the start.
    EXPECT_NEAR(bodies[0]->transform()->position().y, 5.0f, 1e-5f);

    stopper->Active();
    Frames(30);
    for (auto* rb : bodies) EXPECT_FALSE(rb->isKinematic());
    EXPECT_LT(bodies[0]->transform()->position().y, 4.0f);
}

TEST_F(BlockFurniture, BoxPushIgnoresTheJudgementFlags) {
    auto* go = engine::GameObject::Create("Box");
    go->AddComponent<engine::BoxCollider>();
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetUseGravity(false);
    auto* box = go->AddComponent<Box>();
    // The push goes through the base type, as from a caller that knows just stage objects. With
    // gravity off, the velocity is direction 1 × power 4 = 4.
    StageObject* asStageObject = box;
    asStageObject->Push({0.0f, 1.0f, 0.0f}, 4.0f, true, true);
    Frames(2);
    EXPECT_NEAR(rb->velocity().y, 4.0f, 1e-3f);
    EXPECT_EQ(go->GetComponent<HangTarget3D>(), nullptr);
}

TEST_F(BlockFurniture, ToggleBlockSlidesWhileHeldAndHingesWhenFreed) {
    // An anchor body the block's own hinge is tied to while it hangs.
    auto* anchor = engine::GameObject::Create("Anchor");
    anchor->transform()->SetPosition({0.0f, 2.0f, 0.0f});
    auto* anchorRb = anchor->AddComponent<engine::Rigidbody>();
    anchorRb->SetIsKinematic(true);

    auto* go = engine::GameObject::Create("Toggle");
    go->SetActive(false);
    go->transform()->SetPosition({0.0f, 4.0f, 0.0f});
    go->AddComponent<engine::Rigidbody>();
    go->AddComponent<engine::BoxCollider>();
    auto* hinge = go->AddComponent<engine::HingeJoint>();
    hinge->SetAxis(Vector3::forward);
    hinge->SetConnectedBody(anchorRb);
    auto* toggle = go->AddComponent<ToggleObj>();
    toggle->myHingeJoint.Reset(hinge);
    go->SetActive(true);

    EXPECT_EQ(go->GetComponent<engine::Rigidbody>()->constraints(),
              RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionZ);
    auto* rope = MakeRope({0.0f, 8.0f, 0.0f}, go->transform());
    rope->CreateNode();
    rope->Renderer()->Split(0, rope->gameObject()->GetInstanceID());
    // No frame runs after the split, so the hinge must have let go of the anchor by the time that
    // call returns.
    EXPECT_EQ(hinge->connectedBody(), nullptr);

    auto* fixedGo = engine::GameObject::Create("Fixed");
    fixedGo->SetActive(false);
    fixedGo->AddComponent<engine::Rigidbody>();
    auto* fixed = fixedGo->AddComponent<ToggleObj>();
    // Set before activation because start-up code picks the body's set-up from it: kinematic,
    // weightless and frozen on all axes.
    fixed->isFix = true;
    fixedGo->SetActive(true);
    auto* fixedRb = fixedGo->GetComponent<engine::Rigidbody>();
    EXPECT_TRUE(fixedRb->isKinematic());
    EXPECT_FALSE(fixedRb->useGravity());
    EXPECT_EQ(fixedRb->constraints(), RigidbodyConstraints::FreezeAll);
}
