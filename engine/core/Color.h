/*
 * Defines a colour value whose arithmetic works on all four channels alike, so alpha is added,
 * scaled and interpolated together with red, green and blue. The operators, indexing and
 * LerpUnclamped are constexpr and usable in constant expressions, while the sRGB, HSV and clamped
 * Lerp functions are defined out of line. Code that wants alpha left alone has to restore it after
 * the arithmetic.
 */
#pragma once
// RGBA colour with float channels, nominally 0..1. Arithmetic does not clamp
// (HDR values and intermediate sums are legal). == is exact.

#include <cassert>

#include "engine/core/Vector4.h"

namespace engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // A default-constructed colour is therefore fully transparent black, equal to clear, whereas
    // the three-value constructor sets alpha to 1.
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_) : r(r_), g(g_), b(b_), a(1.0f) {}
    constexpr Color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Explicit, so a vector does not turn into a colour unnoticed; w becomes alpha.
    constexpr explicit Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}

    // Only declared here, because Color is still incomplete inside its own body; the values follow
    // after the class.
    static const Color white;
    static const Color black;
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
    static const Color grey;
    static const Color clear;

    constexpr float& operator[](int i) {
        // The range check exists only in builds with asserts. Without them any index other than 0,
        // 1 or 2 selects alpha.
        assert(i >= 0 && i < 4);
        return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a));
    }
    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 4);
        return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a));
    }

    constexpr Vector4 ToVector4() const { return {r, g, b, a}; }
    // Perceived brightness (Rec. 601 weights).
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Alpha is left out, and the result may exceed 1 for HDR colours. RGBToHSV uses it as V.
    constexpr float maxColorComponent() const {
        return r > g ? (r > b ? r : b) : (g > b ? g : b);
    }
    // sRGB transfer, alpha untouched.
    Color linear() const;
    // The inverse of linear: it encodes linear light back to sRGB.
    Color gamma() const;

    // Adding two opaque colours gives alpha 2, since nothing clamps the sum.
    constexpr Color& operator+=(const Color& o) { r += o.r; g += o.g; b += o.b; a += o.a; return *this; }
    constexpr Color& operator-=(const Color& o) { r -= o.r; g -= o.g; b -= o.b; a -= o.a; return *this; }
    constexpr Color& operator*=(const Color& o) { r *= o.r; g *= o.g; b *= o.b; a *= o.a; return *this; }
    // Alpha is scaled too: half of opaque white is (0.5, 0.5, 0.5, 0.5), not an opaque grey.
    constexpr Color& operator*=(float s) { r *= s; g *= s; b *= s; a *= s; return *this; }
    // A zero divisor is not checked; under IEEE floats it gives infinities, or NaN for channels
    // that are 0.
    constexpr Color& operator/=(float s) { r /= s; g /= s; b /= s; a /= s; return *this; }

    // All four channels, t clamped to [0, 1].
    static Color Lerp(const Color& a, const Color& b, float t);
    // A t outside 0..1 extrapolates: from 0 to 1 at t = 1.5 a channel becomes 1.5. Lerp clamps t
    // first and then calls this.
    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // H, S, V in 0..1 (hue wraps). Alpha is 1. With hdr false the result is clamped to 0..1.
    static Color HSVToRGB(float H, float S, float V, bool hdr = true);
    // Alpha ignored; H in [0, 1).
    static void RGBToHSV(const Color& rgb, float& H, float& S, float& V);
};

// Inline lets this header be included in many source files without duplicate definitions.
inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
// The common engines' yellow is not pure: (1, 0.92, 0.016).
inline constexpr Color Color::yellow{1.0f, 0.921568632f, 0.0156862754f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

constexpr Color operator+(const Color& x, const Color& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(const Color& x, const Color& y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
// Multiplies channel by channel, so white leaves a colour unchanged and an opaque tint keeps its
// alpha.
constexpr Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
constexpr Color operator*(const Color& c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
constexpr Color operator*(float s, const Color& c) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
constexpr Color operator/(const Color& c, float s) { return {c.r / s, c.g / s, c.b / s, c.a / s}; }
// Alpha counts, so two colours that differ only in alpha are unequal, and a NaN channel makes a
// colour unequal even to itself.
constexpr bool operator==(const Color& x, const Color& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
constexpr bool operator!=(const Color& x, const Color& y) { return !(x == y); }

}  // namespace engine
