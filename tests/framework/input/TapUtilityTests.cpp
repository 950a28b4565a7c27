/*
 * Plays scripted pointer input through the engine's Input and checks, frame by frame, what
 * TapUtility answers, then what PlayerOperationObserver passes on to an actor's provider. A test
 * calls Play to install a script and restart the frame count, then Step to begin the next frame
 * and read its touch, so an event scripted for frame n shows up at Step number n + 1. The observer
 * tests build on the same fixture and record the forwarded calls instead of moving an actor. Input
 * source, touch mode and touch position are static state, which is why they are put back after a
 * test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Vector2.h"
#include "engine/platform/Input.h"
#include "engine/platform/ScriptInputSource.h"
#include "framework/FrameworkTestSupport.h"
#include "framework/input/PlayerOperationObserver.h"
#include "framework/input/TapUtility.h"
#include "framework/world/ActorProvider.h"
#include "framework/world/ActorState.h"

using namespace engine;
using namespace Tavrin;
using fwtest::FrameworkTest;

namespace {

// Plays a script and answers, frame by frame, what the touch helper says.
class TavrinTapUtility : public FrameworkTest {
protected:
    // These three are static and would outlive the fixture: the next test would start with this
    // one's script, mode and kept position.
    void TearDown() override {
        Input::Reset();
        TapUtility::SetMode(TapUtility::Mode::Platform);
        TapUtility::SetTouchPos({});
        FrameworkTest::TearDown();
    }
    // A script counts its frames from 0, so the counter must restart together with the new source.
    // A parse failure is reported here, but the ASSERT leaves Play alone and not the calling test.
    void Play(const std::string& text) {
        auto script = InputScript::Parse(text, "test");
        ASSERT_TRUE(script.has_value());
        Input::SetSource(std::make_shared<ScriptInputSource>(*script));
        frame_ = 0;
    }
    TouchInfo Step() {
        // The old value of the counter is used, so the first Step after Play begins frame 0.
        Input::BeginFrame(frame_++);
        return TapUtility::GetTouchInfo();
    }
    std::int64_t frame_ = 0;
};

}  // namespace

TEST_F(TavrinTapUtility, MouseStandsInForTheFingerAndHeldIsAlwaysMoved) {
    TapUtility::SetMode(TapUtility::Mode::Mouse);
    // Frame 0 has no event, frame 1 presses, frames 2 and 3 hold, frame 4 releases. The pointer
    // rests at (100, 200) while held, yet mouse mode answers Moved for both held frames.
    Play("1 down 100 200\n4 up 130 200\n");
    std::vector<TouchInfo> seen;
    std::vector<Vector2> where;
    for (int i = 0; i < 6; ++i) {
        seen.push_back(Step());
        where.push_back(TapUtility::GetTouchPosition());
    }
    EXPECT_EQ(seen, (std::vector<TouchInfo>{TouchInfo::None, TouchInfo::Began, TouchInfo::Moved, TouchInfo::Moved,
                                             TouchInfo::Ended, TouchInfo::None}));
    EXPECT_EQ(where[0], Vector2::zero);
    EXPECT_EQ(where[1], Vector2(100, 200));
    EXPECT_EQ(where[4], Vector2(130, 200));
    EXPECT_EQ(where[5], Vector2::zero) << "no answer once nothing presses";
}

TEST_F(TavrinTapUtility, DeviceTouchPhasesPassThroughAndThePositionIsKept) {
    TapUtility::SetMode(TapUtility::Mode::Touch);
    // Frame 2 has no event on purpose: with a device touch a resting finger answers Stationary,
    // where the mouse would answer Moved.
    Play("0 down 10 20\n1 move 30 40\n3 cancel 30 40\n");
    EXPECT_EQ(Step(), TouchInfo::Began);
    EXPECT_EQ(Step(), TouchInfo::Moved);
    EXPECT_EQ(TapUtility::GetTouchPosition(), Vector2(30, 40));
    EXPECT_EQ(Step(), TouchInfo::Stationary);
    EXPECT_EQ(Step(), TouchInfo::Canceled);
    EXPECT_EQ(Step(), TouchInfo::None);
    EXPECT_EQ(TapUtility::GetTouchPosition(), Vector2::zero);
    // The read just above found no touch and returned zero, but it did not overwrite the position
    // kept from the earlier read.
    EXPECT_EQ(TapUtility::TouchPos(), Vector2(30, 40)) << "the last read position stays";
}

namespace {

// Takes the place of a real provider and keeps the arguments of its calls in order. The vectors
// are stored by value, since the references need not outlive the call.
class RecordingProvider : public ActorProvider {
public:
    struct Call {
        TouchInfo info;
        Vector2 drag, prev;
        float time;
    };
    std::vector<Call> calls;
    void UpdateOperationState(TouchInfo info, const Vector2& drag, const Vector2& prev, float time) override {
        calls.push_back({info, drag, prev, time});
    }
};

class TavrinPlayerOperationObserver : public TavrinTapUtility {
protected:
    void SetUp() override {
        TavrinTapUtility::SetUp();
        TapUtility::SetMode(TapUtility::Mode::Touch);
        GameObject* actor = GameObject::Create("Actor");
        state_ = actor->AddComponent<ActorState>();
        // Operational is the state in which touches get through, so the tests start from it and
        // leave it when they check the gate.
        state_->SetMyState(ActorState::State::Operational);
        provider_ = actor->AddComponent<RecordingProvider>();
        observer_ = GameObject::Create("Observer")->AddComponent<PlayerOperationObserver>();
        observer_->Init(provider_, AdaptRatio::Width);
    }
    ActorState* state_ = nullptr;
    RecordingProvider* provider_ = nullptr;
    PlayerOperationObserver* observer_ = nullptr;
};

}  // namespace

ENGINE_REGISTER_TYPE(RecordingProvider)

TEST_F(TavrinPlayerOperationObserver, DragIsTwiceTheNormalisedDistanceClampedPerAxis) {
    const float w = static_cast<float>(Input::screenWidth());
    EXPECT_EQ(observer_->screenWidth, w);
    EXPECT_EQ(observer_->screenHeight, w) << "both lengths are the chosen dimension";

    // On x the finger moves 0.6 of the width, giving 2 x 0.6 = 1.2, clamped to 1; on y it moves
    // 0.25, giving 0.5. The y check allows a small error because the coordinates pass through
    // text.
    Play("0 down 100 200\n1 move " + std::to_string(100 + 0.6f * w) + " " + std::to_string(200 + 0.25f * w) + "\n");
    Step();
    // OnTap is called directly, with the phase given by the test, so neither Update nor its
    // reading of the phase takes part here.
    observer_->OnTap(TouchInfo::Began);
    Step();
    observer_->OnTap(TouchInfo::Moved);
    ASSERT_EQ(provider_->calls.size(), 2u);
    EXPECT_EQ(provider_->calls[0].drag, Vector2::zero);
    const Vector2 drag = provider_->calls[1].drag;
    EXPECT_FLOAT_EQ(drag.x, 1.0f) << "2 x 0.6 clamps to 1";
    EXPECT_NEAR(drag.y, 0.5f, 1e-5f);
    EXPECT_EQ(provider_->calls[1].prev, drag) << "the previous point was the base";
}

TEST_F(TavrinPlayerOperationObserver, OnlyAnOperationalActorHearsTouchesAndCancelIsIgnored) {
    Play("0 down 100 200\n1 cancel 100 200\n");
    state_->SetMyState(ActorState::State::Ignore);
    Step();
    observer_->Update();
    EXPECT_TRUE(provider_->calls.empty());
    state_->SetMyState(ActorState::State::Operational);
    Step();
    observer_->Update();
    // Shows that Update did read the cancelled touch, so the empty call list comes from OnTap
    // dropping it and not from the actor's state.
    EXPECT_EQ(observer_->touchInfo, TouchInfo::Canceled);
    EXPECT_TRUE(provider_->calls.empty()) << "OnTap ignores a cancelled touch";
}

TEST_F(TavrinPlayerOperationObserver, TouchRoutinePicksUpAFingerAlreadyDownAsFresh) {
    Play("0 down 100 200\n");
    Step();
    Step();  // held: Stationary
    // The device phase is Stationary by now, yet the provider must hear Began, and before any
    // further frame has run.
    observer_->StartTouchInfoCor();
    ASSERT_EQ(provider_->calls.size(), 1u);
    EXPECT_EQ(provider_->calls[0].info, TouchInfo::Began);
    state_->SetMyState(ActorState::State::Goal);
    Frames(2);
    EXPECT_EQ(provider_->calls.size(), 1u) << "the routine ends once the actor leaves Operational";
}
