#pragma once
// One raw pointer event as an input source reports it, before it is turned into
// the frame's touch and mouse state.

namespace engine {

enum class PointerEventType {
    Down,        // a button (0: the finger) pressed at (x, y)
    Move,        // the pointer moved to (x, y), pressed or not
    Stationary,  // the finger is held where it is
    Up,          // a button released at (x, y)
    Cancel,      // the system took the finger away (focus lost, call came in)
};

struct PointerEvent {
    PointerEventType type = PointerEventType::Move;
    float x = 0.0f;
    float y = 0.0f;
    int button = 0;
};

}  // namespace engine
