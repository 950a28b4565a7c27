#pragma once
// The picture the game draws into: its size in pixels (shared with Input, so
// touches and drawing agree), dots per inch, orientation and the safe area.
// On the desktop the safe area is the whole picture; tests and the runner can
// simulate a phone's notch with insets.

#include "engine/core/Rect.h"

namespace engine {

enum class ScreenOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4 };

class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);

    // 0 when unknown (headless); the window sets the display's value.
    static float dpi();
    static void SetDpi(float dpi);

    static ScreenOrientation orientation();

    // In pixels, origin bottom left.
    static Rect safeArea();
    static void SetSafeAreaInsets(float left, float bottom, float right, float top);

    // Headless size, dpi 0, no insets.
    static void Reset();
};

}  // namespace engine
