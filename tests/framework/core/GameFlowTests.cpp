/*
 * Plays restarts and fades through real frames and reads the fade image's colour, visibility and
 * touch blocking on the way. TavrinGameFlow uses the scene that FlowScene builds; a reload runs
 * that builder again and overwrites the fixture's manager, button and fadeImage pointers. Tests
 * therefore hold a Ref to the old manager, which turns false once it is destroyed.
 * TavrinFadeTemplate has only the canvas, so its fade manager must find an image by itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/EventSystem.h"
#include "framework/FlowSceneSupport.h"
#include "framework/core/FadeManager.h"
#include "framework/core/GameManager.h"
#include "framework/panels/Panel.h"
#include "framework/panels/PanelSwitcher.h"
#include "framework/ui/ButtonParts.h"
#include "framework/ui/ImageParts.h"
#include "framework/ui/TitleTransfer.h"

using namespace engine;
using namespace Tavrin;
using fwtest::FrameworkUITest;

namespace {

// Uses GameManager itself and no subclass, so the placeholder steps are the ones that run.
class TavrinGameFlow : public fwtest::FlowScene<GameManager> {};

}  // namespace

TEST_F(TavrinGameFlow, PlaceholderStepsNameTheStepAndTheManagerObject) {
    // Start-up gets a frame of its own, so its messages cannot fall into the captures below.
    Frames(1);
    struct Step {
        const char* text;
        void (GameManager::*call)();
    };
    const Step steps[] = {{"don't override PrepareGame() in GameManager", &GameManager::PrepareGame},
                          {"don't override StartGame() in GameManager", &GameManager::StartGame},
                          {"don't override GameOver() in GameManager", &GameManager::GameOver},
                          {"don't override Continue() in GameManager", &GameManager::Continue},
                          {"don't override LevelClear() in GameManager", &GameManager::LevelClear},
                          {"don't override TransNextLevel() in GameManager", &GameManager::TransNextLevel}};
    for (const Step& step : steps) {
        // A new capture for each step starts the count at zero, so exactly one entry means that
        // the step logged once and called no other placeholder.
        LogCapture log;
        (manager->*step.call)();
        ASSERT_EQ(log.Entries().size(), 1u) << step.text;
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
        EXPECT_EQ(log.Entries()[0].text, step.text);
    }
    Ref<GameManager> alive(manager);
    // Thirty frames are 0.5 s, longer than the 0.2 s fade before a reload, so a reload started by
    // one of the steps would have destroyed the manager by now.
    Frames(30);
    EXPECT_TRUE(alive) << "no placeholder but Retry reloads";
    EXPECT_FALSE(manager->IsContinued());
}

TEST_F(TavrinGameFlow, TitleTransferReloadsBehindAFadeThatBlocksTouchesAtOnce) {
    Frames(1);
    Ref<GameManager> old(manager);
    LogCapture log;
    Tap({540, 960});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "don't override Retry() in GameManager"));
    // FlowScene turned the raycast target off when it built the image, so the fade itself must
    // have turned it on.
    EXPECT_TRUE(fadeImage->MyImage()->raycastTarget()) << "the fade catches touches from its first frame";
    EXPECT_EQ(EventSystem::RaycastTop({540, 960}), fadeImage->MyImage()) << "nothing behind it can be tapped";
    // Eight frames are about 0.13 s, two thirds of the 0.2 s fade, which explains an alpha above
    // 0.5 with the old scene still there.
    Frames(8);
    EXPECT_TRUE(old) << "still fading";
    EXPECT_GT(fadeImage->MyImage()->color().a, 0.5f);
    // Now 14 frames have passed, about 0.23 s, so the fade is over and the reload has happened.
    Frames(6);
    EXPECT_FALSE(old) << "the scene was reloaded after 0.2 s";
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_NE(GameManager::Instance()->gameObject()->scene(), nullptr);
}

TEST_F(TavrinGameFlow, FadeInHidesTheImageAndLetsTouchesThroughAfterwards) {
    Frames(1);
    // A counter and not a flag, so a callback that ran twice would fail the test.
    int done = 0;
    FadeManager::Instance()->FadeIn(Color::black, 0.2f, [&] { ++done; });
    EXPECT_TRUE(fadeImage->MyImage()->enabled());
    Frames(20);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(fadeImage->MyImage()->enabled());
    EXPECT_FALSE(fadeImage->MyImage()->raycastTarget());
    EXPECT_NEAR(fadeImage->MyImage()->color().a, 0.0f, 1e-6f);
}

namespace {
class TavrinFadeTemplate : public fwtest::FrameworkUITest {};
}  // namespace

TEST_F(TavrinFadeTemplate, WithoutASceneImageTheFadeComesFromTheTemplateOverTheWholeCanvas) {
    LogCapture log;
    auto* fade = GameObject::Create("FadeManager")->AddComponent<FadeManager>();
    ASSERT_NE(fade->Background(), nullptr) << "TavrinTemplates/UI/FadeBackground";
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(fade->Background()->transform()->parent(), canvas()) << "parented to the TavrinCanvas";
    RectTransform* rect = fade->Background()->RectTrans();
    ASSERT_NE(rect, nullptr);
    // Zero offsets put the corners on the anchors, and a scale of one shows that parenting did not
    // resize the image.
    EXPECT_EQ(rect->offsetMin(), Vector2::zero);
    EXPECT_EQ(rect->offsetMax(), Vector2::zero);
    EXPECT_EQ(rect->localScale(), Vector3::one);
    ASSERT_NE(fade->transform()->parent(), nullptr);
    EXPECT_EQ(fade->transform()->parent()->name(), "Managers");

    int done = 0;
    fade->FadeOut(Color::black, 0.2f, [&] { ++done; });
    // Read before a frame has run, so blocking must begin with the FadeOut call itself.
    EXPECT_TRUE(fade->Background()->MyImage()->raycastTarget());
    Frames(20);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(fade->Background()->MyColor(), Color::black) << "the image stays shown and black";
    EXPECT_TRUE(fade->Background()->MyImage()->enabled());
}
