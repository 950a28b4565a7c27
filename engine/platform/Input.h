#pragma once
// The frame's touch and mouse state, read by game code. One InputSource feeds
// one PointerTracker, and both the touch and the mouse answers come from it:
// mouse button 0 is the first finger, so on the desktop touches are answered
// from the mouse and the two never disagree. Only the first finger exists.
//
// The frame loop calls BeginFrame once at the start of each frame; the answers
// then hold for the whole frame. Main thread only.

#include "engine/core/Vector2.h"
#include "engine/platform/InputSource.h"
#include "engine/platform/Touch.h"

#include <cstdint>
#include <memory>

namespace engine {

class Input {
public:
    static void BeginFrame(std::int64_t frameIndex);
    // The index given to the last BeginFrame; −1 before the first.
    static std::int64_t frameIndex();

    // 1 while the finger is down and on the frame it ends; else 0.
    static int touchCount();
    // An out-of-range index gives a Touch with fingerId −1.
    static Touch GetTouch(int index);

    // Where the pointer is, in screen pixels (origin bottom left); it keeps
    // its last place when nothing presses.
    static Vector2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);  // pressed this frame
    static bool GetMouseButtonUp(int button);    // released (or cancelled) this frame

    // 1080 × 1920 (portrait) until the window says otherwise.
    static int screenWidth();
    static int screenHeight();
    static void SetScreenSize(int width, int height);

    // Replaces the source and starts from no input; null means no input.
    static void SetSource(std::shared_ptr<InputSource> source);
    static InputSource& source();

    // Empty source, no input, headless screen size, frame index −1.
    static void Reset();

    static constexpr int kHeadlessWidth = 1080;
    static constexpr int kHeadlessHeight = 1920;
};

}  // namespace engine
