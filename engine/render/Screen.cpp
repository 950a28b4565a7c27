/*
 * Answers questions about the picture size, orientation and safe area. Size is read from and
 * written to Input, while dpi and the insets are kept in a local State.
 */
#include "engine/render/Screen.h"

#include <algorithm>

#include "engine/core/Rect.h"
#include "engine/platform/Input.h"

namespace engine {
namespace {

struct State {
    float dpi = 0.0f;
    float insetLeft = 0.0f, insetBottom = 0.0f, insetRight = 0.0f, insetTop = 0.0f;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

int Screen::width() { return Input::screenWidth(); }
int Screen::height() { return Input::screenHeight(); }
void Screen::SetSize(int width, int height) { Input::SetScreenSize(width, height); }

float Screen::dpi() { return S().dpi; }
void Screen::SetDpi(float dpi) { S().dpi = std::max(0.0f, dpi); }

ScreenOrientation Screen::orientation() {
    // A square picture counts as portrait, and only these two of the four orientations are ever
    // returned.
    return height() >= width() ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

Rect Screen::safeArea() {
    const State& s = S();
    const float w = static_cast<float>(width()), h = static_cast<float>(height());
    const float left = std::clamp(s.insetLeft, 0.0f, w), bottom = std::clamp(s.insetBottom, 0.0f, h);
    // The far edges are clamped against the near ones, so oversized insets give an empty
    // rectangle, not a negative one: width 1000 with insets 600 and 700 gives left 600 and right
    // 600.
    const float right = std::clamp(w - s.insetRight, left, w), top = std::clamp(h - s.insetTop, bottom, h);
    return Rect::MinMaxRect(left, bottom, right, top);
}

void Screen::SetSafeAreaInsets(float left, float bottom, float right, float top) {
    State& s = S();
    s.insetLeft = std::max(0.0f, left);
    s.insetBottom = std::max(0.0f, bottom);
    s.insetRight = std::max(0.0f, right);
    s.insetTop = std::max(0.0f, top);
}

void Screen::Reset() {
    S() = State{};
    Input::SetScreenSize(Input::kHeadlessWidth, Input::kHeadlessHeight);
}

}  // namespace engine
