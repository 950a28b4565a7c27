/*
 * Answers come from the mouse or from touch 0, as UsesMouse decides on each call. The world
 * position builds on the screen position, and the viewport position on the world one.
 */
#include "framework/input/TapUtility.h"

#include "engine/core/Vector2.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/platform/Input.h"

namespace Tavrin {

using engine::Input;

bool TapUtility::UsesMouse() {
    switch (mode_) {
        case Mode::Mouse: return true;
        case Mode::Touch: return false;
        // Only Platform falls through to the platform test below.
        case Mode::Platform: break;
    }
    return !engine::Application::isMobilePlatform();
}

TouchInfo TapUtility::GetTouchInfo() {
    if (UsesMouse()) {
        // The order matters: a frame that reports both down and held counts as Began.
        if (Input::GetMouseButtonDown(0)) return TouchInfo::Began;
        if (Input::GetMouseButton(0)) return TouchInfo::Moved;
        if (Input::GetMouseButtonUp(0)) return TouchInfo::Ended;
        return TouchInfo::None;
    }
    if (Input::touchCount() <= 0) return TouchInfo::None;
    // The cast requires TouchInfo to number its values like the engine's touch phases.
    return static_cast<TouchInfo>(static_cast<int>(Input::GetTouch(0).phase));
}

engine::Vector2 TapUtility::GetTouchPosition() {
    // The mouse path does not update touchPos_.
    if (UsesMouse()) return GetTouchInfo() != TouchInfo::None ? Input::mousePosition() : engine::Vector2::zero;
    if (Input::touchCount() <= 0) return engine::Vector2::zero;
    touchPos_ = Input::GetTouch(0).position();
    return touchPos_;
}

engine::Vector2 TapUtility::GetTouchWorldPosition(const engine::Camera& camera, float depth) {
    const engine::Vector2 p = GetTouchPosition();
    return camera.ScreenToWorldPoint({p.x, p.y, depth}).xy();
}

engine::Vector2 TapUtility::GetTouchViewportPosition(const engine::Camera& camera) {
    const engine::Vector2 world = GetTouchWorldPosition(camera, 0.0f);
    return camera.WorldToViewportPoint({world.x, world.y, 0.0f}).xy();
}

}  // namespace Tavrin
