/*
 * Checks how a switch button reacts to being pressed: which tags count, how far it sinks, and what
 * it does to its targets. Most tests hand a collider straight to the trigger handler and then run
 * frames to let the sinking finish; the last one lets a falling body reach the button through
 * physics.
 */
#include "../ropes/RopeTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "game/gimmicks/DisappearWall.h"
#include "game/gimmicks/SwitchButton.h"

using engine::Vector3;

namespace {

// Counts how often the switch acts on it.
class CountingTarget : public BaseSwitchTarget {
public:
    void PlayAnimation() override { ++played; }
    int played = 0;
};

class Switch : public ropetest::RopeWorld {
protected:
    // Builds the button at the origin, so its later height reads directly as the distance sunk. It
    // gets two targets, a counter and a real wall, to show that one press reaches the whole list.
    SwitchButton* MakeButton(bool oneShot) {
        auto* go = engine::GameObject::Create("Switch");
        go->transform()->SetPosition({0.0f, 0.0f, 0.0f});
        go->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        auto* button = go->AddComponent<SwitchButton>();
        button->isOneOnly = oneShot;
        target = engine::GameObject::Create("Target")->AddComponent<CountingTarget>();
        wall = engine::GameObject::Create("Wall")->AddComponent<DisappearWall>();
        button->switchTargetList = {target, wall};
        return button;
    }
    static engine::Collider* Presser(const char* tag) {
        auto* go = engine::GameObject::Create(tag);
        go->SetTag(tag);
        return go->AddComponent<engine::BoxCollider>();
    }

    CountingTarget* target = nullptr;
    DisappearWall* wall = nullptr;
};

}  // namespace

TEST_F(Switch, OneShotFiresOnceAndTurnsItsColliderOff) {
    SwitchButton* button = MakeButton(true);
    engine::Collider* ball = Presser("StageObject");
    button->OnTriggerEnter(*ball);
    // The second press comes before any frame has run, so the one-shot rule must take effect
    // within the first call.
    button->OnTriggerEnter(*ball);
    EXPECT_EQ(target->played, 1);
    EXPECT_TRUE(button->IsSwitch());
    EXPECT_FALSE(wall->gameObject()->activeSelf());
    EXPECT_FALSE(button->GetComponent<engine::Collider>()->enabled());
    Frames(60);
    // One press lowers the button by one unit, and 60 frames are enough for it to arrive.
    EXPECT_NEAR(button->transform()->position().y, -1.0f, 1e-4f);
}

TEST_F(Switch, RepeatableSinksOnEveryPressAndPinsPressToo) {
    SwitchButton* button = MakeButton(false);
    button->OnTriggerEnter(*Presser("Target"));
    // Lets the first sink finish before the next press, so the two add up: 0 to -1, then -1 to -2.
    Frames(60);
    button->OnTriggerEnter(*Presser("StageObject"));
    Frames(60);
    EXPECT_EQ(target->played, 2);
    EXPECT_TRUE(button->GetComponent<engine::Collider>()->enabled());
    EXPECT_NEAR(button->transform()->position().y, -2.0f, 1e-4f);
}

TEST_F(Switch, OtherTagsDoNotPress) {
    SwitchButton* button = MakeButton(false);
    button->OnTriggerEnter(*Presser("Block"));
    button->OnTriggerEnter(*Presser("Untagged"));
    EXPECT_EQ(target->played, 0);
    EXPECT_FALSE(button->IsSwitch());
}

TEST_F(Switch, ABallRollingOverTheButtonPressesIt) {
    SwitchButton* button = MakeButton(true);
    auto* body = MakeBody({0.0f, 3.0f, 0.0f});
    // Falling freely from y 3 for one second covers about 4.9 units, so the body passes the button
    // and ends below 0; a trigger does not hold it up.
    Frames(60);
    EXPECT_EQ(target->played, 1);
    EXPECT_TRUE(button->IsSwitch());
    EXPECT_LT(body->transform()->position().y, 0.0f);
}
