#pragma once
// Density-independent pixels to screen pixels. The screen's density, height
// and width are read once, at first use: density is dots per inch / 160
// (1 when the screen reports no dots per inch).

#include <cstdint>

namespace Lumetta::Ads {

class DisplayMetricsUtil {
public:
    static constexpr float Diff = 0.5f;

    // dp × density + 0.5, not rounded down.
    static float DpToPx(float dp);
    static float PxToDp(float px);
    static float Density();
    static int32_t HeightPixel();
    static int32_t WidthPixels();
    // Reads the screen again at the next use (tests, a moved window).
    static void Reset();
};

}  // namespace Lumetta::Ads
