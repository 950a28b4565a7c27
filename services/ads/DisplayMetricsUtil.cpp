/*
 * Converts between dp and pixels from one cached screen reading that the accessors share; Read
 * fills it on first use and it stays until Reset.
 */
#include "services/ads/DisplayMetricsUtil.h"

#include "engine/render/Screen.h"

namespace Lumetta::Ads {
namespace {

struct Metrics {
    bool inited = false;
    float density = 1.0f;
    int32_t heightPixel = 0;
    int32_t widthPixels = 0;
};

// At 320 dpi the density is 2, so 50 dp becomes 100.5 px.
Metrics& Read() {
    static Metrics metrics;
    if (!metrics.inited) {
        metrics.inited = true;
        const float dpi = engine::Screen::dpi();
        metrics.density = dpi > 0.0f ? dpi / 160.0f : 1.0f;
        metrics.heightPixel = engine::Screen::height();
        metrics.widthPixels = engine::Screen::width();
    }
    return metrics;
}

}  // namespace

float DisplayMetricsUtil::DpToPx(float dp) { return dp * Read().density + Diff; }

// Takes the 0.5 off before dividing, so 100.5 px gives back 50 dp.
float DisplayMetricsUtil::PxToDp(float px) { return (px - Diff) / Read().density; }

float DisplayMetricsUtil::Density() { return Read().density; }

int32_t DisplayMetricsUtil::HeightPixel() { return Read().heightPixel; }

int32_t DisplayMetricsUtil::WidthPixels() { return Read().widthPixels; }

// Only the flag is dropped; the next Read overwrites the old values.
void DisplayMetricsUtil::Reset() { Read().inited = false; }

}  // namespace Lumetta::Ads
