#pragma once
// Turns pointer events into one frame's state, from which both the touch and
// the mouse answers are read, so the two always agree. Mouse button 0 is the
// first finger: press = Began, drag = Moved, held still = Stationary,
// release = Ended; a Cancel ends it as Canceled. An ended touch is still
// reported on its last frame and is gone on the next.
//
// A frame takes the queued events up to and including the first press,
// release or cancel; later events wait for the next frame. So a click that
// comes and goes between two frames still shows Began, then Ended, and a
// press followed by a drag shows Began at the press point before any Moved.

#include "engine/core/Vector2.h"
#include "engine/platform/PointerEvent.h"
#include "engine/platform/Touch.h"

#include <array>
#include <vector>

namespace engine {

class PointerTracker {
public:
    static constexpr int kButtonCount = 3;

    PointerTracker();

    // The queue the input source appends to; Advance() consumes from its front.
    std::vector<PointerEvent>& Pending() { return pending_; }

    // Moves the state on by one frame.
    void Advance();
    void Reset();

    bool HasTouch() const { return hasTouch_; }
    const Touch& GetTouch() const { return touch_; }
    Vector2 MousePosition() const { return mouse_; }
    bool IsHeld(int button) const { return Valid(button) && held_[button]; }
    bool WasPressed(int button) const { return Valid(button) && pressed_[button]; }
    bool WasReleased(int button) const { return Valid(button) && released_[button]; }

private:
    static bool Valid(int button) { return button >= 0 && button < kButtonCount; }
    // True when the event is a press, release or cancel that changed the state.
    bool Apply(const PointerEvent& event);

    std::vector<PointerEvent> pending_;
    bool hasTouch_ = false;
    Touch touch_;
    Vector2 mouse_;
    std::array<bool, kButtonCount> held_{};
    std::array<bool, kButtonCount> pressed_{};
    std::array<bool, kButtonCount> released_{};
};

}  // namespace engine
