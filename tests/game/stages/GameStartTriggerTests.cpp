/*
 * Sends one press through the start trigger and checks where control goes. The game manager starts
 * once, the trigger's object goes inactive and its image stops taking raycasts, and the skip
 * button hider begins to take them instead.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/GameManager.h"
#include "game/stages/GameStartTrigger.h"
#include "game/stages/StageTestSupport.h"

using gametest::GameTest;

namespace {

class CountingGameManager : public Tavrin::GameManager {
public:
    // The base StartGame is not called, so the request is counted without the rest of a game
    // start.
    void StartGame() override { ++starts; }
    int starts = 0;
};

class StageGameStart : public GameTest {
protected:
    template <class T>
    static T* Part(const char* name, bool raycast) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Image>()->SetRaycastTarget(raycast);
        return go->AddComponent<T>();
    }
};

}  // namespace

ENGINE_REGISTER_TYPE(CountingGameManager)

TEST_F(StageGameStart, FirstPressStartsTheGameAndHandsPressesToThePlayArea) {
    // The trigger is not handed this manager, so the press has to reach it by a lookup of its own.
    auto* game = engine::GameObject::Create("GameManager")->AddComponent<CountingGameManager>();
    // The two parts begin with opposite raycast settings, so the press must flip both for the
    // checks to pass.
    auto* hider = Part<SkipButtonHider>("SkipButtonHider", false);
    auto* trigger = Part<GameStartTrigger>("GameStartTrigger", true);
    trigger->skipButtonHider = hider;
    engine::PointerEventData press;
    trigger->OnPointerDown(press);
    EXPECT_EQ(game->starts, 1);
    EXPECT_FALSE(trigger->gameObject()->activeSelf());
    EXPECT_FALSE(trigger->MyImage()->raycastTarget());
    EXPECT_TRUE(hider->MyImage()->raycastTarget());
}
