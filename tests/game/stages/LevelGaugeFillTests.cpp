// The level's gauge runs full when the level-clear screen opens, through the
// level manager of the scene.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/ui/Image.h"
#include "framework/economy/LevelClearFlow.h"
#include "framework/economy/LevelClearTestSupport.h"
#include "framework/ui/GaugeBlock.h"
#include "framework/ui/LevelGauge.h"
#include "game/stages/LevelManager.h"

namespace {

// Builds the gauge and the level manager separately, so a test can pair them, leave the gauge out
// or replace the manager.
class LevelGaugeFillTest : public levelcleartest::LevelClearTest {
protected:
    Tavrin::LevelGauge* Gauge() {
        engine::GameObject* go = Rect("Gauge", canvas(), {600, 60});
        // Inactive until gaugeBlock is set, so the gauge wakes with its bar in place.
        go->SetActive(false);
        go->AddComponent<engine::Image>();
        auto* gauge = go->AddComponent<Tavrin::LevelGauge>();
        gauge->gaugeBlock = Rect("Bar", go->transform(), {100, 40})->AddComponent<Tavrin::GaugeBlock>();
        go->SetActive(true);
        return gauge;
    }
    // The gauge may be null, as it is for the manager of the scene before the reload.
    Tavrin::LevelManager* Levels(Tavrin::LevelGauge* gauge) {
        engine::GameObject* go = engine::GameObject::Create("LevelManager");
        go->SetActive(false);
        auto* levels = go->AddComponent<Tavrin::LevelManager>();
        levels->levelGauge = gauge;
        go->SetActive(true);
        return levels;
    }
    // The fill is the bar's x scale: 0 is empty, 0.5 half and 1 full.
    static float Bar(Tavrin::LevelGauge* gauge) { return gauge->gaugeBlock->LocalScale().x; }
};

TEST_F(LevelGaugeFillTest, TheClearScreenFillsTheGaugeOfTheScenesLevelManager) {
    Tavrin::LevelGauge* gauge = Gauge();
    Levels(gauge);
    Build(10);
    EXPECT_FLOAT_EQ(Bar(gauge), 0.0f);
    Open();
    EXPECT_FLOAT_EQ(Bar(gauge), 1.0f);
}

TEST_F(LevelGaugeFillTest, AReloadedSceneFillsItsOwnGaugeAndAMissingOneIsNoFault) {
    // The manager of the scene before the reload is gone; the call reaches
    // whichever manager is there now.
    Tavrin::LevelGauge* gauge = Gauge();
    // This manager has no gauge, so a call that still went to it would leave the bar unfilled and
    // fail the check below.
    Tavrin::LevelManager* first = Levels(nullptr);
    engine::Object::DestroyImmediate(first->gameObject());
    Tavrin::LevelManager* second = Levels(gauge);
    Tavrin::LevelClearFlow::UpdateProgress(0.5f);
    // Gives the fill time to run before the bar is read.
    Frames(30);
    EXPECT_FLOAT_EQ(Bar(gauge), 0.5f);

    engine::Object::DestroyImmediate(second->gameObject());
    // A different value from the 0.5 already shown, so a call that still reached the gauge would
    // be seen as a moved bar.
    Tavrin::LevelClearFlow::UpdateProgress(1.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(Bar(gauge), 0.5f) << "without a level manager nothing moves";
    EXPECT_EQ(engine::FindObjectOfType<Tavrin::LevelManager>(), nullptr) << "and none is made";
}

}  // namespace
