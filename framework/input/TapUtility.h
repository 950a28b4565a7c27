#pragma once
// One question per frame: what is the first finger doing, and where. On the
// desktop the left mouse button stands in for the finger (held is always
// Moved, never Stationary); on a device the first touch answers and further
// fingers are ignored.

#include "engine/core/Vector2.h"
#include "framework/input/TouchInfo.h"

namespace engine {
class Camera;
}

namespace Tavrin {

class TapUtility {
public:
    static TouchInfo GetTouchInfo();
    // Screen pixels; (0, 0) when nothing touches.
    static engine::Vector2 GetTouchPosition();
    // The touch as a screen point `depth` in front of the camera, in the world (x, y).
    static engine::Vector2 GetTouchWorldPosition(const engine::Camera& camera, float depth);
    // The touch's world point at depth 0 in the camera's viewport (0..1 across the view).
    static engine::Vector2 GetTouchViewportPosition(const engine::Camera& camera);
    static engine::Vector2 GetDistance(const engine::Vector2& basePos, const engine::Vector2& currentPos) {
        return currentPos - basePos;
    }

    // The last device touch position read.
    static engine::Vector2 TouchPos() { return touchPos_; }
    static void SetTouchPos(const engine::Vector2& pos) { touchPos_ = pos; }

    // Which of the two answers is used; by default the platform decides
    // (mobile platforms answer from the touch).
    enum class Mode { Platform, Mouse, Touch };
    static void SetMode(Mode mode) { mode_ = mode; }

private:
    static bool UsesMouse();
    static inline engine::Vector2 touchPos_{};
    static inline Mode mode_ = Mode::Platform;
};

}  // namespace Tavrin
