/*
 * Pins down the arithmetic, interpolation and colour space conversions of Color. Results that come
 * from plain sums and products of exact values are compared with ==, while those that pass through
 * rounding go through Near, which allows a small difference in each channel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "engine/core/Color.h"

using engine::Color;

namespace {

::testing::AssertionResult Near(const Color& actual, const Color& expected, float tol = 1e-5f) {
    // Indexes 0 to 3 cover alpha too, so a wrong alpha fails just like a wrong colour. The message
    // prints both colours whole.
    for (int i = 0; i < 4; ++i) {
        if (std::fabs(actual[i] - expected[i]) > tol) {
            std::ostringstream s;
            s << "(" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a << ") vs ("
              << expected.r << ", " << expected.g << ", " << expected.b << ", " << expected.a << ")";
            return ::testing::AssertionFailure() << s.str();
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(MathColor, ConstructionAndNamedColours) {
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f, 0.4f).a, 0.4f);
    EXPECT_EQ(Color::gray, Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::grey, Color::gray);
    EXPECT_EQ(Color::clear, Color(0, 0, 0, 0));
    EXPECT_EQ(Color::white, Color(1, 1, 1, 1));
    EXPECT_EQ(Color::black, Color(0, 0, 0, 1));
    EXPECT_EQ(Color::magenta, Color(1, 0, 1, 1));
    EXPECT_EQ(Color::cyan, Color(0, 1, 1, 1));
    // One float step in blue is enough to make two colours unequal, so == has no tolerance.
    EXPECT_NE(Color(0.5f, 0.5f, 0.5f), Color(0.5f, 0.5f, std::nextafter(0.5f, 1.0f)));
}

TEST(MathColor, ArithmeticIsNotClamped) {
    EXPECT_EQ(Color::white + Color::white, Color(2, 2, 2, 2));
    // Alpha takes part like the other channels: 1 - 1 = 0 here, and gray * 4 below ends with alpha
    // 4.
    EXPECT_EQ(Color::black - Color::white, Color(-1, -1, -1, 0));
    EXPECT_EQ(Color(0.5f, 1, 2, 1) * Color(2, 0.5f, 0.25f, 0.5f), Color(1, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::gray * 4.0f, Color(2, 2, 2, 4));
    EXPECT_EQ(2.0f * Color::gray, Color(1, 1, 1, 2));
    EXPECT_EQ(Color::white / 4.0f, Color(0.25f, 0.25f, 0.25f, 0.25f));
    EXPECT_FLOAT_EQ(Color::white.grayscale(), 1.0f);
    EXPECT_FLOAT_EQ(Color(3, 1, 2).maxColorComponent(), 3.0f);
}

TEST(MathColor, LerpClampsAndCoversAlpha) {
    EXPECT_TRUE(Near(Color::Lerp(Color::clear, Color::white, 0.5f), {0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(Color::Lerp(Color::black, Color::red, 3.0f), Color::red);
    EXPECT_EQ(Color::Lerp(Color::black, Color::red, -3.0f), Color::black);
    EXPECT_TRUE(Near(Color::LerpUnclamped(Color::black, Color::red, 2.0f), {2, 0, 0, 1}));
}

TEST(MathColor, HsvConversions) {
    struct Case { float h, s, v; Color rgb; };
    // Hue is a fraction of a full turn, so each sixth reaches the next pure or mixed colour. For
    // {0.5, 0.5, 0.8} the lowest channel is 0.8 * (1 - 0.5) = 0.4, which gives (0.4, 0.8, 0.8).
    const Case cases[] = {
        {0, 1, 1, {1, 0, 0}},
        {1.0f / 6, 1, 1, {1, 1, 0}},
        {1.0f / 3, 1, 1, {0, 1, 0}},
        {0.5f, 1, 1, {0, 1, 1}},
        {2.0f / 3, 1, 1, {0, 0, 1}},
        {5.0f / 6, 1, 1, {1, 0, 1}},
        {0, 0, 0.5f, {0.5f, 0.5f, 0.5f}},
        {0.5f, 0.5f, 0.8f, {0.4f, 0.8f, 0.8f}},
        {1.0f / 12, 1, 1, {1, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Color::HSVToRGB(c.h, c.s, c.v), c.rgb)) << "hsv " << c.h << " " << c.s << " " << c.v;
        // Starting at -1 makes an output that is never written show up as a failure.
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(c.rgb, h, s, v);
        // A grey has no hue of its own, so it must read back as 0.
        EXPECT_NEAR(h, c.s > 0 ? c.h : 0.0f, 1e-5f);
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
    }
    // Hue wraps; HDR values survive unless hdr is off.
    EXPECT_TRUE(Near(Color::HSVToRGB(1.0f, 1, 1), Color::red));
    EXPECT_TRUE(Near(Color::HSVToRGB(0, 0, 2.0f), {2, 2, 2}));
    EXPECT_TRUE(Near(Color::HSVToRGB(0, 0, 2.0f, false), Color::white));
    float h = 0, s = 0, v = 0;
    // Here max is 0.3 and min 0.1, so s = 2/3, v = 0.3 and h = (4 + 0.1 / 0.2) / 6 = 0.75.
    Color::RGBToHSV(Color(0.2f, 0.1f, 0.3f), h, s, v);
    EXPECT_TRUE(Near(Color::HSVToRGB(h, s, v), {0.2f, 0.1f, 0.3f}));
}

TEST(MathColor, SrgbTransfer) {
    const Color c(0.5f, 0.0f, 1.0f, 0.3f);
    // The sRGB curve gives ((0.5 + 0.055) / 1.055)^2.4 = 0.21404. Alpha is not a light value and
    // passes through unchanged.
    EXPECT_NEAR(c.linear().r, 0.2140411f, 1e-5f);
    EXPECT_EQ(c.linear().a, 0.3f);
    EXPECT_TRUE(Near(c.linear().gamma(), c));
}
