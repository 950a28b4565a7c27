/*
 * Checks things a falling ball or pin can collect, a linked pair of pipes that move bodies between
 * them, and the templates these are made from. Pickups ask a stage link whether to hide and report
 * to it when taken, and the fixture swaps in a link backed by its own flags and counters. Pipes
 * hand a body to their partner, which must let it pass without returning it. Some tests drop real
 * bodies through the triggers, while others call the trigger handler directly to examine one
 * decision.
 */
#include "../ropes/RopeTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/core/Resources.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/gimmicks/ChestKeyObj.h"
#include "game/gimmicks/ClayPipeObj.h"
#include "game/gimmicks/GimmickStageLink.h"
#include "game/gimmicks/LuckyBoxObj.h"
#include "game/gimmicks/PipeAnimator.h"
#include "game/gimmicks/WoodenBoxArea.h"

using engine::Vector3;

namespace {

// Pickups talk to a stand-in for the stage manager; the game's own link
// comes back after each test.
class Pickups : public ropetest::RopeWorld {
protected:
    // The base prepares the world first, then the current link is kept before it is replaced.
    // TearDown undoes these steps in reverse.
    void SetUp() override {
        RopeWorld::SetUp();
        saved_ = GimmickStageLink::GetStageLink();
        // The entries go by position: hide the lucky box, lucky box taken, chest key already
        // owned, chest key taken. They read the fixture's fields when called, so a test can set a
        // flag after SetUp as long as the pickup has not asked yet.
        GimmickStageLink::SetStageLink({
            [this] { return hideLuckyBox; },
            [this] { ++luckyBoxes; },
            [this] { return hasChestKey; },
            [this] { ++chestKeys; },
        });
    }
    void TearDown() override {
        // The replacement functions hold a pointer to this fixture, so they must not stay
        // installed once it is destroyed.
        GimmickStageLink::SetStageLink(saved_);
        RopeWorld::TearDown();
    }

    // The pickup component goes on last and the object is activated after that, so it wakes with
    // its trigger and model child already there.
    template <class T>
    static T* MakePickup(const Vector3& pos) {
        auto* go = engine::GameObject::Create("Pickup");
        go->SetActive(false);
        go->transform()->SetPosition(pos);
        auto* trigger = go->AddComponent<engine::BoxCollider>();
        trigger->SetIsTrigger(true);
        auto* model = engine::GameObject::Create("Model");
        // The child's name matters: the spin test looks it up as "Model".
        model->transform()->SetParent(go->transform(), false);
        model->AddComponent<engine::MeshFilter>()->SetPrimitive(engine::PrimitiveType::Cube);
        model->AddComponent<engine::MeshRenderer>();
        T* pickup = go->AddComponent<T>();
        go->SetActive(true);
        return pickup;
    }

    // A falling pin: a tagged body with its collider on a tagged child.
    static engine::GameObject* DropPin(const Vector3& pos) {
        auto* go = engine::GameObject::Create("Pin");
        go->SetTag("Target");
        go->transform()->SetPosition(pos);
        go->AddComponent<engine::Rigidbody>();
        auto* model = engine::GameObject::Create("Model");
        model->SetTag("Target");
        model->SetLayer(13);
        model->transform()->SetParent(go->transform(), false);
        model->AddComponent<engine::CapsuleCollider>()->SetRadius(0.3f);
        return go;
    }

    // The flags are the answers given to a pickup, and the counters hold how often it reported.
    // Counting, rather than noting a yes, exposes a pickup that is collected twice.
    bool hideLuckyBox = false;
    bool hasChestKey = false;
    int luckyBoxes = 0;
    int chestKeys = 0;

private:
    GimmickStageLink::StageLink saved_;
};

}  // namespace

// Looks twice: once while the box is still flying off, and again after it has gone. The count must
// be 1 both times.
TEST_F(Pickups, ABallCollectsALuckyBoxOnceAndItFliesAway) {
    LuckyBoxObj* box = MakePickup<LuckyBoxObj>({0.0f, 0.0f, 0.0f});
    MakeBody({0.0f, 3.0f, 0.0f});
    Frames(45);
    EXPECT_EQ(luckyBoxes, 1);
    EXPECT_TRUE(box->IsTaken());
    // With its collider off, the box cannot be touched again during the flight.
    EXPECT_FALSE(box->GetComponent<engine::Collider>()->enabled());
    // Risen 4 units in 0.3 s, then shrinking; gone after the hold.
    EXPECT_TRUE(box->gameObject()->activeSelf());
    Frames(90);
    EXPECT_FALSE(box->gameObject()->activeSelf());
    // The box started at height 0 and keeps its full rise of 4 after it is switched off.
    EXPECT_NEAR(box->transform()->position().y, 4.0f, 1e-3f);
    EXPECT_EQ(luckyBoxes, 1);
}

TEST_F(Pickups, AHiddenLuckyBoxNeverReportsAPickup) {
    hideLuckyBox = true;
    LuckyBoxObj* box = MakePickup<LuckyBoxObj>({0.0f, 0.0f, 0.0f});
    // The box gets one frame to ask the link and hide, before there is a ball that could reach it.
    Frames(1);
    EXPECT_FALSE(box->gameObject()->activeSelf());
    MakeBody({0.0f, 3.0f, 0.0f});
    Frames(90);
    EXPECT_EQ(luckyBoxes, 0);
    EXPECT_FALSE(box->IsTaken());
}

TEST_F(Pickups, LuckyBoxSpinsItsModelAboutWorldUp) {
    LuckyBoxObj* box = MakePickup<LuckyBoxObj>({0.0f, 0.0f, 0.0f});
    // The model is linked by hand here, since the bare pickup has no template to supply it.
    box->model.Reset(box->transform()->Find("Model"));
    Frames(60);
    // One second of turning at 40 degrees per second. The allowance of half a degree is less than
    // one frame's turn.
    EXPECT_NEAR(box->model->eulerAngles().y, 40.0f, 0.5f);
}

TEST_F(Pickups, APinPicksUpAChestKeyJustAsABallDoes) {
    ChestKeyObj* key = MakePickup<ChestKeyObj>({0.0f, 0.0f, 0.0f});
    Frames(1);
    // The test has not set the model, so the key must have found it by itself during the first
    // frame.
    ASSERT_NE(key->model.get(), nullptr);
    DropPin({0.0f, 3.0f, 0.0f});
    Frames(60);
    EXPECT_EQ(chestKeys, 1);
    EXPECT_TRUE(key->IsTaken());
    Frames(30);
    EXPECT_FALSE(key->gameObject()->activeSelf());
}

TEST_F(Pickups, AChestKeyIsHiddenOnceTheLevelHasOne) {
    // Set before the key exists, because the key asks as it starts.
    hasChestKey = true;
    ChestKeyObj* key = MakePickup<ChestKeyObj>({0.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_FALSE(key->gameObject()->activeSelf());
    DropPin({0.0f, 3.0f, 0.0f});
    Frames(60);
    EXPECT_EQ(chestKeys, 0);
}

TEST_F(Pickups, OnlyBallsAndPinsCollect) {
    ChestKeyObj* key = MakePickup<ChestKeyObj>({0.0f, 0.0f, 0.0f});
    Frames(1);
    auto* block = engine::GameObject::Create("Block");
    block->SetTag("Block");
    block->SetLayer(9);
    // Calling the handler directly leaves physics out, so the collider's tag and layer alone
    // decide the outcome.
    key->OnTriggerEnter(*block->AddComponent<engine::SphereCollider>());
    EXPECT_EQ(chestKeys, 0);
    // An untagged collider on the "StageObject" layer counts.
    auto* part = engine::GameObject::Create("BallPart");
    part->SetLayer(10);
    key->OnTriggerEnter(*part->AddComponent<engine::SphereCollider>());
    EXPECT_EQ(chestKeys, 1);
}

namespace {

class Pipes : public ropetest::RopeWorld {
protected:
    void SetUp() override {
        RopeWorld::SetUp();
        a = MakePipe("PipeA", {-6.0f, 0.0f, 0.0f}, 0.0f);
        // B's right axis points up.
        b = MakePipe("PipeB", {6.0f, 0.0f, 0.0f}, 90.0f);
        // The pipes refer to each other, so the links can be set just after both have been made.
        a->exitObj.Reset(b);
        b->exitObj.Reset(a);
    }

    static ClayPipeObj* MakePipe(const char* name, const Vector3& pos, float turn) {
        auto* go = engine::GameObject::Create(name);
        go->SetActive(false);
        go->transform()->SetPosition(pos);
        // Turning about z swings the right axis, which is the way a body leaves: 0 degrees sends
        // it along +x and 90 degrees straight up.
        go->transform()->SetEulerAngles({0.0f, 0.0f, turn});
        auto* trigger = go->AddComponent<engine::BoxCollider>();
        trigger->SetIsTrigger(true);
        // Reaches 2 units from the centre. A body comes out 1.5 units along the axis and so is
        // still inside the partner's trigger, which is why the partner needs to know that it is
        // expected.
        trigger->SetSize({4.0f, 4.0f, 4.0f});
        auto* model = engine::GameObject::Create("Model");
        model->transform()->SetParent(go->transform(), false);
        model->AddComponent<PipeAnimator>();
        auto* pipe = go->AddComponent<ClayPipeObj>();
        go->SetActive(true);
        return pipe;
    }

    ClayPipeObj* a = nullptr;
    ClayPipeObj* b = nullptr;
};

}  // namespace

TEST_F(Pipes, ABodyLeavesThePartnerAlongItsRightAxisAtItsOwnSpeed) {
    HangTarget3D* body = MakeBody({-6.0f, 1.0f, 0.0f});
    body->MyRb()->SetUseGravity(false);
    body->MyRb()->SetVelocity({0.0f, -8.0f, 0.0f});
    a->OnTriggerEnter(*body->GetComponentInChildren<engine::Collider>());
    // The permission is in place before the body has moved, so the partner's trigger already knows
    // it on arrival.
    EXPECT_TRUE(b->IsPermission(body->gameObject()->GetInstanceID()));
    EXPECT_EQ(b->Animator()->PushCount(), 1);
    // The animation belongs to the pipe the body comes out of, not the one it goes into.
    EXPECT_EQ(a->Animator()->PushCount(), 0);

    // The handler records the transfer, and position and velocity are read after the frame that
    // follows. Entering at (0, -8), the body leaves at (0, 8): the speed is kept and the direction
    // is B's.
    Frames(1);
    EXPECT_NEAR(body->transform()->position().x, 6.0f, 1e-4f);
    EXPECT_NEAR(body->transform()->position().y, 1.5f, 1e-4f);
    EXPECT_NEAR(body->MyRb()->velocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(body->MyRb()->velocity().y, 8.0f, 1e-4f);
}

TEST_F(Pipes, PushRateScalesTheExitSpeed) {
    // Set on the pipe that is entered, yet it governs the speed at the other end: 4 × 1.5 = 6,
    // along B's upward axis.
    a->pushRate = 1.5f;
    HangTarget3D* body = MakeBody({-6.0f, 1.0f, 0.0f});
    body->MyRb()->SetUseGravity(false);
    body->MyRb()->SetVelocity({4.0f, 0.0f, 0.0f});
    a->OnTriggerEnter(*body->GetComponentInChildren<engine::Collider>());
    Frames(1);
    EXPECT_NEAR(body->MyRb()->velocity().y, 6.0f, 1e-4f);
}

TEST_F(Pipes, ThePartnerDoesNotSendTheBodyBack) {
    // Without gravity the exit speed stays at 8, so a lower value would mean that something else
    // had acted on the body.
    engine::Physics::SetGravity(Vector3::zero);
    HangTarget3D* body = MakeBody({-6.0f, 1.0f, 0.0f});
    body->MyRb()->SetVelocity({0.0f, -8.0f, 0.0f});
    // Through the real trigger messages: into A, out of B, through B's volume.
    Frames(20);
    EXPECT_NEAR(body->transform()->position().x, 6.0f, 1e-3f);
    EXPECT_GT(body->transform()->position().y, 2.0f);
    EXPECT_GT(body->MyRb()->velocity().y, 7.9f);
    EXPECT_EQ(b->Animator()->PushCount(), 1);
    // A push counted on A would mean that B had sent the body back.
    EXPECT_EQ(a->Animator()->PushCount(), 0);
    // Once it has left B's volume, B forgets it.
    Frames(30);
    // The permission covers one passage. If it stayed, B would ignore the same body the next time
    // it entered.
    EXPECT_FALSE(b->IsPermission(body->gameObject()->GetInstanceID()));
}

// GetTarget turns the collider that was touched into the transform to move. For a ball that is the
// HangTarget3D object and for a pin the parent of the tagged model. It is null for other
// colliders, including one with the right tag but no ball above it.
TEST_F(Pipes, TargetsAreBallsAndPinsOnly) {
    HangTarget3D* ball = MakeBody({20.0f, 0.0f, 0.0f});
    engine::Collider* ballCollider = ball->GetComponentInChildren<engine::Collider>();
    EXPECT_EQ(ClayPipeObj::GetTarget(*ballCollider), ball->transform());

    auto* pin = engine::GameObject::Create("Pin");
    auto* pinModel = engine::GameObject::Create("Model");
    pinModel->SetTag("Target");
    pinModel->transform()->SetParent(pin->transform(), false);
    EXPECT_EQ(ClayPipeObj::GetTarget(*pinModel->AddComponent<engine::SphereCollider>()), pin->transform());

    auto* loose = engine::GameObject::Create("Loose");
    loose->SetTag("StageObject");
    EXPECT_EQ(ClayPipeObj::GetTarget(*loose->AddComponent<engine::SphereCollider>()), nullptr);
    auto* block = engine::GameObject::Create("Block");
    block->SetTag("Block");
    EXPECT_EQ(ClayPipeObj::GetTarget(*block->AddComponent<engine::SphereCollider>()), nullptr);
}

namespace {

class GimmickTemplates : public ropetest::RopeWorld {};

}  // namespace

TEST_F(GimmickTemplates, EveryTemplateAndDemoStageLoads) {
    const char* paths[] = {
        "gimmicks/breakables/ExplosionBox",    "gimmicks/breakables/HungExplosionBox",
        "gimmicks/breakables/WoodenBox",       "gimmicks/breakables/WoodenBoxWithArea",
        "gimmicks/breakables/WoodenBasket",    "gimmicks/pickups/LuckyBox",
        "gimmicks/pickups/ChestKey",           "gimmicks/pickups/ClayPipePair",
        "ui/PraiseWord",                       "stages/gimmicks/ExplosionBox",
        "stages/gimmicks/WoodenBox",           "stages/gimmicks/WoodenBasket",
        "stages/gimmicks/WoodenBoxArea",       "stages/gimmicks/LuckyBox",
        "stages/gimmicks/ChestKey",            "stages/gimmicks/ClayPipe",
        "stages/gimmicks/Praise",
    };
    // A failed expectation does not end the loop, so one run names all the paths that cannot be
    // loaded.
    for (const char* path : paths) EXPECT_NE(engine::Resources::LoadTemplate(path), nullptr) << path;
}

// A reference inside a template must lead to the matching object in the copy. If it still led into
// the template, the copy would animate or move something that is not in the scene.
TEST_F(GimmickTemplates, CopiesKeepTheirInnerReferences) {
    auto copy = [](const char* path) {
        engine::GameObject* tpl = engine::Resources::LoadTemplate(path);
        // A missing template gives null here, and the assertion after the call stops the test
        // before it is used.
        return tpl ? engine::Object::Instantiate(tpl) : nullptr;
    };
    engine::GameObject* lucky = copy("gimmicks/pickups/LuckyBox");
    ASSERT_NE(lucky, nullptr);
    auto* box = lucky->GetComponent<LuckyBoxObj>();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->model.get(), nullptr);
    // Being non-null is not enough, since a pointer into the template would pass that too.
    // Belonging to the copy's own hierarchy is the real check.
    EXPECT_TRUE(box->model->IsChildOf(lucky->transform()));
    ASSERT_NE(box->getEffect.get(), nullptr);
    EXPECT_TRUE(box->getEffect->transform()->IsChildOf(lucky->transform()));

    engine::GameObject* key = copy("gimmicks/pickups/ChestKey");
    ASSERT_NE(key, nullptr);
    auto* chest = key->GetComponent<ChestKeyObj>();
    ASSERT_NE(chest->effect.get(), nullptr);
    ASSERT_NE(chest->getEffect.get(), nullptr);
    // The two effects are separate objects, so both fields ending up on the same one counts as a
    // failure.
    EXPECT_NE(chest->effect.get(), chest->getEffect.get());

    engine::GameObject* pair = copy("gimmicks/pickups/ClayPipePair");
    ASSERT_NE(pair, nullptr);
    const std::vector<ClayPipeObj*> pipes = pair->GetComponentsInChildren<ClayPipeObj>();
    ASSERT_EQ(pipes.size(), 2u);
    // Checked in both directions, because a pair linked one way would still pass bodies from one
    // side.
    EXPECT_EQ(pipes[0]->exitObj.get(), pipes[1]);
    EXPECT_EQ(pipes[1]->exitObj.get(), pipes[0]);
    EXPECT_NE(pipes[0]->Animator(), nullptr);

    engine::GameObject* wooden = copy("gimmicks/breakables/WoodenBoxWithArea");
    ASSERT_NE(wooden, nullptr);
    auto* zone = wooden->GetComponentInChildren<WoodenBoxArea>();
    ASSERT_NE(zone, nullptr);
    // The zone must sit directly below the box and not deeper in the hierarchy.
    EXPECT_EQ(zone->transform()->parent(), wooden->transform());
}
