#pragma once
// One finger on the screen, in screen pixels with the origin at the bottom left
// and y up.

#include "engine/core/Vector2.h"

namespace engine {

// Values match the device touch phases, so they pass through unchanged.
enum class TouchPhase {
    Began = 0,
    Moved = 1,
    Stationary = 2,
    Ended = 3,
    Canceled = 4,
};

struct Touch {
    int fingerId = -1;
    float x = 0.0f;
    float y = 0.0f;
    // Motion since the previous frame.
    float deltaX = 0.0f;
    float deltaY = 0.0f;
    TouchPhase phase = TouchPhase::Canceled;

    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 deltaPosition() const { return {deltaX, deltaY}; }
};

}  // namespace engine
