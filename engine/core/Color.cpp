/*
 * Converts colours between sRGB and linear light and between RGB and HSV, one channel or one hue
 * sector at a time.
 */
#include "engine/core/Color.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

namespace {
// Values at or below the threshold, negative ones included, take the straight part, so pow never
// sees a negative base. An input of 0.5 gives about 0.214.
float ToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float ToGamma(float c) {
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}
}  // namespace

Color Color::linear() const { return {ToLinear(r), ToLinear(g), ToLinear(b), a}; }
Color Color::gamma() const { return {ToGamma(r), ToGamma(g), ToGamma(b), a}; }

Color Color::Lerp(const Color& x, const Color& y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

Color Color::HSVToRGB(float H, float S, float V, bool hdr) {
    if (S == 0.0f) {
        const float v = hdr ? V : Mathf::Clamp01(V);
        return {v, v, v, 1.0f};
    }
    const float h6 = Mathf::Repeat(H, 1.0f) * 6.0f;
    // The cap at 5 keeps the sector valid should rounding bring h6 up to 6. H = 0.25 gives h6 =
    // 1.5, sector 1 and f = 0.5, so full S and V yield (0.5, 1, 0).
    const int sector = Mathf::Min(static_cast<int>(h6), 5);
    const float f = h6 - static_cast<float>(sector);
    const float p = V * (1.0f - S);
    const float q = V * (1.0f - S * f);
    const float t = V * (1.0f - S * (1.0f - f));
    Color c;
    switch (sector) {
        case 0: c = {V, t, p, 1.0f}; break;
        case 1: c = {q, V, p, 1.0f}; break;
        case 2: c = {p, V, t, 1.0f}; break;
        case 3: c = {p, q, V, 1.0f}; break;
        case 4: c = {t, p, V, 1.0f}; break;
        default: c = {V, p, q, 1.0f}; break;
    }
    if (!hdr) {
        c.r = Mathf::Clamp01(c.r);
        c.g = Mathf::Clamp01(c.g);
        c.b = Mathf::Clamp01(c.b);
    }
    return c;
}

void Color::RGBToHSV(const Color& rgb, float& H, float& S, float& V) {
    const float maxC = rgb.maxColorComponent();
    const float minC = Mathf::Min(rgb.r, Mathf::Min(rgb.g, rgb.b));
    const float delta = maxC - minC;
    V = maxC;
    // Greys and black have no hue, and dividing by delta or maxC could be a division by zero, so H
    // and S are reported as 0.
    if (!(delta > 0.0f) || !(maxC > 0.0f)) {
        H = 0.0f;
        S = 0.0f;
        return;
    }
    S = delta / maxC;
    float h;
    if (rgb.r == maxC) {
        h = (rgb.g - rgb.b) / delta;
    } else if (rgb.g == maxC) {
        h = 2.0f + (rgb.b - rgb.r) / delta;
    } else {
        h = 4.0f + (rgb.r - rgb.g) / delta;
    }
    // Red with more blue than green gives a negative h: (1, 0, 0.5) has h = -0.5, which wraps to
    // about 0.917.
    H = Mathf::Repeat(h / 6.0f, 1.0f);
}

}  // namespace engine
