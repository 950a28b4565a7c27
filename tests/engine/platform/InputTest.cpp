/*
 * Checks how queued input events become the touch and mouse state that a game reads on each frame.
 * Events come from a text script with frame numbers or from a device queue filled by calls, and
 * take effect only when Input::BeginFrame runs. Input is static and holds the current source and
 * state, so the fixture resets it around each test. Most tests record the first finger frame by
 * frame and compare the list with an expected one, while a helper checks that mouse button 0
 * agrees with it.
 */
#include "engine/platform/Input.h"

#include "engine/core/Vector2.h"
#include "engine/platform/DeviceInputSource.h"
#include "engine/platform/ScriptInputSource.h"

#include <gtest/gtest.h>

#include <optional>

namespace {
using engine::DeviceInputSource;
using engine::Input;
using engine::InputScript;
using engine::ScriptInputSource;
using engine::TouchPhase;

// What the first finger reports on one frame; nullopt for no touch.
struct Finger {
    // Compared exactly, floats included. The deltas default to zero, so expected rows name them
    // only where the finger moved.
    TouchPhase phase;
    float x, y;
    float dx = 0.0f, dy = 0.0f;
    bool operator==(const Finger&) const = default;
};

// Lets googletest print a readable finger when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Finger& f) {
    return out << "phase " << static_cast<int>(f.phase) << " at (" << f.x << ", " << f.y << ") delta (" << f.dx
               << ", " << f.dy << ")";
}

// Looks at touch 0 alone and takes a snapshot, so a recorded value does not change with later
// frames.
std::optional<Finger> Read() {
    if (Input::touchCount() == 0) return std::nullopt;
    const engine::Touch t = Input::GetTouch(0);
    return Finger{t.phase, t.x, t.y, t.deltaX, t.deltaY};
}

// The mouse must tell the same story as the touch on every frame.
void ExpectMouseAgrees() {
    const std::optional<Finger> f = Read();
    // On its last frame a touch is still listed, but the button already counts as released. Held
    // and up are therefore never both true here.
    const bool ended = f && (f->phase == TouchPhase::Ended || f->phase == TouchPhase::Canceled);
    EXPECT_EQ(Input::GetMouseButton(0), f && !ended);
    EXPECT_EQ(Input::GetMouseButtonDown(0), f && f->phase == TouchPhase::Began);
    EXPECT_EQ(Input::GetMouseButtonUp(0), ended);
    // Without a touch the position is not compared, because the mouse may hover or stay where it
    // was let go.
    if (f) {
        EXPECT_EQ(Input::mousePosition().x, f->x);
        EXPECT_EQ(Input::mousePosition().y, f->y);
        EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    }
}

// Resets before and after each test, since a source or a held button would otherwise carry over
// into the next one.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }

    // Each script line gives a frame, an action and a position. A script that does not parse fails
    // with the parser's message.
    void UseScript(const char* text) {
        std::string error;
        auto script = InputScript::Parse(text, "test", &error);
        ASSERT_TRUE(script) << error;
        Input::SetSource(std::make_shared<ScriptInputSource>(std::move(*script)));
    }

    // Runs frames first..last and returns what the finger reported on each.
    std::vector<std::optional<Finger>> Run(std::int64_t first, std::int64_t last) {
        // Both ends are included, so Run(0, 9) returns ten entries. The frame number is added to
        // failures of the mouse check.
        std::vector<std::optional<Finger>> frames;
        for (std::int64_t f = first; f <= last; ++f) {
            Input::BeginFrame(f);
            SCOPED_TRACE("frame " + std::to_string(f));
            ExpectMouseAgrees();
            frames.push_back(Read());
        }
        return frames;
    }
};

using F = std::optional<Finger>;
constexpr std::nullopt_t None = std::nullopt;

TEST_F(InputTest, ADragReportsItsPhasesFrameByFrame) {
    UseScript(
        "2 down 100 200\n"
        "4 move 130 180\n"
        "5 move 130 180\n"  // no motion: Stationary
        "7 up 140 180\n");
    // The delta is the change since the previous frame: at frame 4 it is 130 - 100 = 30 and 180 -
    // 200 = -20. A held finger is reported on frames without events too.
    const std::vector<F> expected = {
        None,                                          // 0
        None,                                          // 1
        Finger{TouchPhase::Began, 100, 200},           // 2
        Finger{TouchPhase::Stationary, 100, 200},      // 3: held, no event
        Finger{TouchPhase::Moved, 130, 180, 30, -20},  // 4
        Finger{TouchPhase::Stationary, 130, 180},      // 5
        Finger{TouchPhase::Stationary, 130, 180},      // 6
        Finger{TouchPhase::Ended, 140, 180, 10, 0},    // 7
        None,                                          // 8
        None,                                          // 9
    };
    EXPECT_EQ(Run(0, 9), expected);
    EXPECT_EQ(Input::mousePosition().x, 140.0f);  // the mouse stays where it let go
}

TEST_F(InputTest, ACancelledTouchEndsAsCanceled) {
    UseScript(
        "0 down 10 10\n"
        "1 move 20 10\n"
        "2 cancel 0 0\n"
        "4 down 50 50\n");
    // The 0 0 on the cancel line is not used: the touch ends at its last position (20, 10) with no
    // delta.
    const std::vector<F> expected = {
        Finger{TouchPhase::Began, 10, 10},
        Finger{TouchPhase::Moved, 20, 10, 10, 0},
        Finger{TouchPhase::Canceled, 20, 10},
        None,
        Finger{TouchPhase::Began, 50, 50},
    };
    EXPECT_EQ(Run(0, 4), expected);
}

TEST_F(InputTest, EventsOnOneFrameTakeOnePressOrReleasePerFrame) {
    UseScript(
        "3 down 10 10\n"
        "3 up 10 10\n"  // a tap within one frame still shows Began, then Ended
        "3 down 20 20\n"
        "3 move 25 20\n"
        "3 move 30 20\n"
        "5 up 30 20\n");
    // A press ends its frame's share of events, and so does a release; whatever follows waits for
    // the next frame. Moves in a row are merged, so 20 to 25 to 30 shows as one delta of 10. The
    // release scripted for frame 5 has to wait behind them until frame 6.
    const std::vector<F> expected = {
        Finger{TouchPhase::Began, 10, 10},          // 3
        Finger{TouchPhase::Ended, 10, 10},          // 4
        Finger{TouchPhase::Began, 20, 20},          // 5: the second press
        Finger{TouchPhase::Ended, 30, 20, 10, 0},   // 6: both moves, then the release queued behind them
        None,                                       // 7
        None,                                       // 8
    };
    EXPECT_EQ(Run(3, 8), expected);
}

TEST_F(InputTest, EventsOfSkippedFramesApplyAtTheNextFrame) {
    UseScript(
        "1 down 10 10\n"
        "2 move 20 20\n");
    // Frames 1 to 4 are never begun, so both events are due now. The press still gets a frame of
    // its own and the move follows on frame 6, so nothing is lost by skipping.
    Input::BeginFrame(5);
    EXPECT_EQ(Read(), F(Finger{TouchPhase::Began, 10, 10}));
    Input::BeginFrame(6);
    EXPECT_EQ(Read(), F(Finger{TouchPhase::Moved, 20, 20, 10, 10}));
    EXPECT_EQ(Input::frameIndex(), 6);
}

TEST_F(InputTest, TheDeviceQueueIsAppliedAtTheNextFrame) {
    auto device = std::make_shared<DeviceInputSource>();
    Input::SetSource(device);
    Input::BeginFrame(0);

    device->MouseMove(300, 400);  // hovering moves the mouse, touches nothing
    // The device has the new position, but the state that Input shows changes only with the next
    // BeginFrame.
    EXPECT_EQ(Input::mousePosition().x, 0.0f);
    Input::BeginFrame(1);
    EXPECT_EQ(Input::mousePosition(), engine::Vector2(300, 400));
    EXPECT_EQ(Input::touchCount(), 0);

    device->MouseDown(300, 400);
    device->MouseMove(310, 420);
    device->MouseMove(320, 430);
    EXPECT_EQ(device->PendingCount(), 3u);
    EXPECT_EQ(Input::touchCount(), 0);  // nothing until the frame starts
    EXPECT_FALSE(Input::GetMouseButton(0));

    std::vector<F> frames;
    // Does for one frame what Run does for many, so that device calls can be made between frames.
    auto step = [&](std::int64_t frame) {
        Input::BeginFrame(frame);
        SCOPED_TRACE("frame " + std::to_string(frame));
        ExpectMouseAgrees();
        frames.push_back(Read());
    };
    step(2);
    // The first frame empties the device queue although the two moves are not shown until frame 3;
    // they wait outside the device until then.
    EXPECT_EQ(device->PendingCount(), 0u);
    step(3);
    step(4);
    device->MouseUp(320, 430);
    // Three events in one gap spread over three frames: the old release on 5, the press on 6 and
    // the new release on 7.
    device->MouseDown(500, 500);  // a second click before the frame sees the first release
    device->MouseUp(500, 500);
    step(5);
    step(6);
    step(7);
    step(8);
    const std::vector<F> expected = {
        Finger{TouchPhase::Began, 300, 400},         // 2
        Finger{TouchPhase::Moved, 320, 430, 20, 30}, // 3
        Finger{TouchPhase::Stationary, 320, 430},    // 4
        Finger{TouchPhase::Ended, 320, 430},         // 5
        Finger{TouchPhase::Began, 500, 500},         // 6
        Finger{TouchPhase::Ended, 500, 500},         // 7
        None,                                        // 8
    };
    EXPECT_EQ(frames, expected);
}

TEST_F(InputTest, OtherMouseButtonsAreNoTouch) {
    auto device = std::make_shared<DeviceInputSource>();
    Input::SetSource(device);
    // The third argument is the button; calls without it mean button 0, the one tied to the touch.
    device->MouseDown(5, 5, 1);
    Input::BeginFrame(0);
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
    device->MouseUp(5, 5, 1);
    Input::BeginFrame(1);
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    // Button numbers outside the known range answer false instead of failing.
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetMouseButton(-1));
}

TEST_F(InputTest, CancelFromTheWindowEndsAHeldFinger) {
    auto device = std::make_shared<DeviceInputSource>();
    Input::SetSource(device);
    device->MouseDown(5, 5);
    Input::BeginFrame(0);
    device->Cancel();
    Input::BeginFrame(1);
    EXPECT_EQ(Read(), F(Finger{TouchPhase::Canceled, 5, 5}));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The finger is already gone, so this release must not produce a second Ended or another
    // button-up.
    device->MouseUp(5, 5);  // the release that follows changes nothing
    Input::BeginFrame(2);
    EXPECT_EQ(Read(), None);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, ReplacingTheSourceStartsFromNoInput) {
    UseScript("0 down 10 10\n");
    Input::BeginFrame(0);
    ASSERT_EQ(Input::touchCount(), 1);
    // A null source is allowed and means no events. The held touch disappears at once, without
    // waiting for a frame and without an Ended phase.
    Input::SetSource(nullptr);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
    Input::BeginFrame(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, OutOfRangeTouchesAndTheHeadlessScreen) {
    UseScript("0 down 10 10\n");
    Input::BeginFrame(0);
    // An index past the touch count or below zero returns a touch with finger id -1, which callers
    // can test for.
    EXPECT_EQ(Input::GetTouch(1).fingerId, -1);
    EXPECT_EQ(Input::GetTouch(-1).fingerId, -1);
    // These sizes apply although no window has set one; SetScreenSize replaces them at once,
    // without a new frame.
    EXPECT_EQ(Input::screenWidth(), 1080);
    EXPECT_EQ(Input::screenHeight(), 1920);
    Input::SetScreenSize(720, 1280);
    EXPECT_EQ(Input::screenWidth(), 720);
    EXPECT_EQ(Input::screenHeight(), 1280);
}

}  // namespace
