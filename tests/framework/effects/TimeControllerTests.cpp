/*
 * Checks the controller that owns the global time scale. It applies its base scale on creation,
 * then sets, shifts, fades or restores the scale and remembers the last value it set. Frames
 * advance in fixed quarter-second steps, so fades can be followed step by step.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/FrameworkTestSupport.h"
#include "framework/effects/TimeController.h"

using namespace engine;
using namespace Tavrin;
using fwtest::FrameworkTest;

namespace {

// A quarter is exact in binary, so four steps make exactly one second and the faded scale can be
// compared with 0 directly.
constexpr float kStep = 0.25f;

class TavrinTimeController : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        GameObject* go = GameObject::Create("TimeController");
        go->SetActive(false);
        controller_ = go->AddComponent<TimeController>();
        // Set while the object is inactive, because the scale is applied on activation.
        controller_->baseTimeScale = 0.5f;
        go->SetActive(true);
        Frames(1, kStep);
    }
    TimeController* controller_ = nullptr;
};

}  // namespace

TEST_F(TavrinTimeController, AppliesItsBaseScaleAtCreationAndJoinsCommon) {
    EXPECT_EQ(Time::timeScale(), 0.5f);
    ASSERT_NE(controller_->transform()->parent(), nullptr);
    EXPECT_EQ(controller_->transform()->parent()->name(), "Common");
}

TEST_F(TavrinTimeController, SlowingNeverGoesBelowAHundredth) {
    controller_->UpdateTimeScale(1.0f);
    // 1 - 5 would be -4, so the scale stops at 0.01. The next step counts from there: 0.01 + 10 =
    // 10.01.
    controller_->SlowTimeScale(5.0f);
    EXPECT_EQ(Time::timeScale(), 0.01f);
    controller_->RapidTimeScale(10.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 10.01f) << "no upper bound";
    controller_->ResetTimeScale();
    EXPECT_EQ(Time::timeScale(), 0.5f);
}

TEST_F(TavrinTimeController, FadeRunsOnUnscaledTimeAndCompletesTheFrameAfter) {
    int finished = 0;
    controller_->FadeTimer(1.0f, 0.0f, 1.0f, [&] { ++finished; });
    // The first step is taken inside the call. The scale goes 0.75, then 0.5, 0.25 and 0 over
    // three frames, and the callback comes one frame later. On scaled time the fade would stall as
    // the scale neared 0.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.75f);
    Frames(3, kStep);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "a fade to a stop still ends";
    EXPECT_EQ(finished, 0);
    Frames(1, kStep);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(controller_->CurrentTimeScale(), 0.0f);
}

TEST_F(TavrinTimeController, UpdateTimeScaleEndsARunningFade) {
    int finished = 0;
    controller_->FadeTimer(1.0f, 2.0f, [&] { ++finished; });
    controller_->UpdateTimeScale(0.3f);
    // Eight steps make 2 s, long enough for the fade to end and call back had it gone on.
    Frames(8, kStep);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.3f);
    EXPECT_EQ(finished, 0);
}

TEST_F(TavrinTimeController, SyncReappliesTheLastScale) {
    controller_->UpdateTimeScale(0.8f);
    // Changes the global scale behind the controller's back; the remembered 0.8 is unaffected and
    // is what the sync writes back.
    Time::SetTimeScale(2.0f);
    controller_->SyncTimeScale();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.8f);
}
