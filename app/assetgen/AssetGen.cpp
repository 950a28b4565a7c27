// Makes the game's own UI pictures and particle art: shapes drawn from
// signed distances with soft edges. Deterministic: the same files every run.
// (Sounds come from tools/soundgen.)
//
//   dropstrike-assets [RESOURCES_DIR]   (default: the source tree's assets/resources)

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Texture.h"

namespace fs = std::filesystem;
using engine::Color;

namespace {

constexpr float kPi = 3.14159265f;

// ---- pictures -------------------------------------------------------------------

struct V2 {
    float x, y;
};
V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
V2 operator*(V2 a, float s) { return {a.x * s, a.y * s}; }
float Len(V2 a) { return std::sqrt(a.x * a.x + a.y * a.y); }
float Dot(V2 a, V2 b) { return a.x * b.x + a.y * b.y; }
// Positive angles turn the point counter-clockwise (y up): (1, 0) by 90 gives (0, 1). Callers turn
// the sample point before measuring, so the drawn shape turns the opposite way.
V2 Rot(V2 p, float deg) {
    const float r = deg * kPi / 180.0f, c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// Signed distances, negative inside; coordinates in pixels, y up.
float Circle(V2 p, V2 c, float r) { return Len(p - c) - r; }
// half is the full half size with the corner radius r already in it, so r must not exceed the
// smaller half side. q measures from the box shrunk by r. For half (120, 56) and r 36, the centre
// gives q (-84, -20) and a distance of -20 - 36 = -56, the way to the nearest edge.
float RoundBox(V2 p, V2 c, V2 half, float r) {
    const V2 q{std::fabs(p.x - c.x) - half.x + r, std::fabs(p.y - c.y) - half.y + r};
    const V2 m{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Len(m) + std::min(std::max(q.x, q.y), 0.0f) - r;
}
// A line of half width r with round ends. The clamp pins the projection to the ends; a and b must
// be different points, because their squared distance is the divisor.
float Segment(V2 p, V2 a, V2 b, float r) {
    const V2 pa = p - a, ba = b - a;
    const float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
    return Len(pa - ba * h) - r;
}
float Star(V2 p, V2 c, float outer, float inner, int points = 5) {
    // Distance to a star polygon by its edges (exact enough for drawing).
    std::vector<V2> poly;
    // Corners alternate between the outer and inner radius, starting with an outer one straight
    // up. Five points give ten corners, 36 degrees apart.
    for (int i = 0; i < points * 2; ++i) {
        const float a = kPi / 2 + static_cast<float>(i) * kPi / static_cast<float>(points);
        const float r = i % 2 ? inner : outer;
        poly.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    float d = 1e9f;
    bool inside = false;
    // j trails i by one and starts at the last corner, so the closing edge is covered too. The
    // smallest edge distance gives the size, and the crossing count gives the sign.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const V2 a = poly[j], b = poly[i];
        d = std::min(d, Segment(p, a, b, 0.0f));
        // Even-odd test: each edge crossed by a ray going right from p flips inside. The first
        // condition also rules out level edges, so b.y - a.y is never zero in the division.
        if (((a.y > p.y) != (b.y > p.y)) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -d : d;
}

// A picture built up in layers: each Fill or Shadow paints over what is already there, so call
// order is depth order. Pixels are kept row by row with straight, not premultiplied, alpha,
// beginning as fully transparent white.
class Canvas {
public:
    Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * static_cast<size_t>(h), Color(1, 1, 1, 0)) {}
    // Paints colour where the distance is negative, with a one-pixel soft edge.
    void Fill(const std::function<float(V2)>& sdf, const std::function<Color(V2)>& paint) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                // Sampling at pixel centres makes whole-number coordinates fall on pixel borders;
                // an edge at x = 8 lies between pixels 7 and 8 and stays sharp.
                const V2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                // Distance -0.5 or less is full cover, 0 is half and 0.5 or more is none. A
                // distance of 0.2, for example, covers 0.3. This holds when the function grows by
                // about one per pixel; steeper ones get a harder edge.
                const float cover = std::clamp(0.5f - sdf(p), 0.0f, 1.0f);
                if (cover <= 0.0f) continue;
                Color c = paint(p);
                c.a *= cover;
                Color& d = px_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)];
                // The source-over rule for straight alpha: 0.5 painted over 0.5 gives 0.5 + 0.5 *
                // 0.5 = 0.75. The colours are weighted by their alpha and divided by the result,
                // so the colour of a fully transparent pixel does not bleed in.
                const float a = c.a + d.a * (1 - c.a);
                // Paint with zero alpha on an empty pixel would otherwise divide by zero below.
                if (a <= 0) continue;
                d = Color((c.r * c.a + d.r * d.a * (1 - c.a)) / a, (c.g * c.a + d.g * d.a * (1 - c.a)) / a,
                          (c.b * c.a + d.b * d.a * (1 - c.a)) / a, a);
            }
    }
    void Fill(const std::function<float(V2)>& sdf, Color c) {
        Fill(sdf, [c](V2) { return c; });
    }
    // A soft drop shadow under a shape.
    void Shadow(const std::function<float(V2)>& sdf, V2 offset, float blur, float alpha) {
        // Call this before filling the shape, or the shadow lands on top of it. Taking the offset
        // from p moves the shadow by the offset, and taking blur off the distance widens it.
        // Opacity runs from 0 at blur pixels outside to alpha at blur pixels inside, so alpha 0.25
        // gives 0.125 on the edge itself. blur must be above zero.
        Fill([&](V2 p) { return sdf(p - offset) - blur; },
             [&](V2 p) { return Color(0, 0, 0, alpha * std::clamp(-sdf(p - offset) / blur * 0.5f + 0.5f, 0.0f, 1.0f)); });
    }
    bool Save(const fs::path& file) const {
        engine::Texture2D t(w_, h_);
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) t.SetPixel(x, y, px_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)]);
        return t.SavePNG(file);
    }
    int w() const { return w_; }
    int h() const { return h_; }

private:
    int w_, h_;
    std::vector<Color> px_;
};

// Takes 0xRRGGBB: 0xFF8A3D becomes 255, 138, 61, each divided by 255.
Color Hex(uint32_t rgb, float a = 1.0f) {
    return Color(static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
                 static_cast<float>(rgb & 255) / 255.0f, a);
}
// The clamp lets callers pass t from any range. Gradients hold their end colours outside their
// span, and the skin and ball shading count on that too.
Color Mix(Color a, Color b, float t) { return Color::LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f)); }
// Captures by value, so the returned function stays valid after the arguments are gone. y0 and y1
// must differ. With 16 and 124, a point at y 70 gets an even mix of both colours.
std::function<Color(V2)> VerticalGradient(Color bottom, Color top, float y0, float y1) {
    return [=](V2 p) { return Mix(bottom, top, (p.y - y0) / (y1 - y0)); };
}

// Save and Paint share these two, and main reads them at the end. The count covers the PNG files,
// not the JSON sprites; one failed picture sets the flag for the whole run.
int g_written = 0;
bool g_failed = false;
void Save(const Canvas& c, const fs::path& dir, const std::string& name) {
    const fs::path file = dir / (name + ".png");
    if (!c.Save(file)) {
        std::fprintf(stderr, "dropstrike-assets: cannot write %s\n", file.c_str());
        g_failed = true;
        return;
    }
    ++g_written;
}
// Writes the JSON that describes a nine-sliced sprite, with the same border on all four sides. The
// texture is named by its path under the resources folder without the extension, such as
// UI/ButtonBlue.
void SlicedSprite(const fs::path& dir, const std::string& name, const std::string& texture, int border) {
    std::ofstream(dir / (name + ".json")) << "{ \"type\": \"Sprite\", \"texture\": \"UI/" << texture
                                          << "\", \"border\": [" << border << ", " << border << ", " << border << ", "
                                          << border << "] }\n";
}

// The base spans y 4 to 112 and the body, painted over it, 12 to 124, so 8 pixels of the base show
// below as the lip. Moving either shape changes how thick the button looks.
void Button(const fs::path& dir, const std::string& name, uint32_t top, uint32_t bottom, uint32_t lip) {
    Canvas c(256, 128);
    auto body = [](V2 p) { return RoundBox(p, {128, 68}, {120, 56}, 36); };
    auto base = [](V2 p) { return RoundBox(p, {128, 58}, {120, 54}, 36); };
    c.Shadow(base, {0, -4}, 4, 0.25f);
    c.Fill(base, Hex(lip));
    c.Fill(body, VerticalGradient(Hex(bottom), Hex(top), 16, 124));
    // A gloss band across the top half.
    c.Fill([](V2 p) { return RoundBox(p, {128, 96}, {104, 18}, 18); }, Color(1, 1, 1, 0.22f));
    Save(c, dir, name);
    // The 48 pixel border must contain the round corners, which would distort in the stretched
    // parts. At the sides they end at 8 + 36 = 44, and the body's lower ones at y 12 + 36 = 48.
    SlicedSprite(dir, name + "_Sliced", name, 48);
}

void Coin(const fs::path& dir) {
    Canvas c(128, 128);
    const V2 m{64, 64};
    c.Shadow([&](V2 p) { return Circle(p, m, 56); }, {0, -4}, 3, 0.25f);
    c.Fill([&](V2 p) { return Circle(p, m, 58); }, Hex(0xC98A12));
    // The face is 3 pixels smaller than the rim and sits 3 higher. Both end at y 122, while at the
    // bottom 6 pixels of darker rim remain, which gives the coin its thickness.
    c.Fill([&](V2 p) { return Circle(p, m + V2{0, 3}, 55); }, VerticalGradient(Hex(0xF4B92B), Hex(0xFFE27A), 10, 118));
    // The absolute value of a distance is the distance to the outline; less 3, it becomes a band 3
    // pixels to either side, here a ring from radius 39 to 45. The other pictures make their rings
    // and frames the same way.
    c.Fill([&](V2 p) { return std::fabs(Circle(p, m + V2{0, 3}, 42)) - 3; }, Hex(0xE0A11D));
    c.Fill([&](V2 p) { return Star(p, m + V2{0, 3}, 28, 12); }, Hex(0xFFF3B0));
    c.Fill([&](V2 p) { return Circle(p, m + V2{-24, 30}, 9); }, Color(1, 1, 1, 0.55f));
    Save(c, dir, "Coin");
}

void Key(const fs::path& dir) {
    Canvas c(128, 128);
    auto shape = [](V2 p) {
        const float ring = std::fabs(Circle(p, {44, 84}, 22)) - 9;
        const float shaft = Segment(p, {58, 70}, {104, 26}, 8);
        // The teeth are laid out as if the shaft were level and hang below it. Turning the sample
        // by 45 swings them clockwise, so they stick out to the lower left, square to the slanting
        // shaft. The points (92, 38) and (80, 50) lie close to the shaft's middle line.
        const V2 q = Rot(p - V2{92, 38}, 45);
        const float tooth1 = RoundBox(q, {0, -12}, {6, 9}, 2);
        const float tooth2 = RoundBox(Rot(p - V2{80, 50}, 45), {0, -10}, {5, 7}, 2);
        // The smallest of several distances is the union of the shapes, so the key gets one
        // outline with no seams where its parts meet.
        return std::min({ring, shaft, tooth1, tooth2});
    };
    c.Shadow(shape, {0, -4}, 3, 0.3f);
    // Taking 2 off the distance grows the shape by 2 pixels. Painted first and partly covered by
    // the real shape, it leaves a dark outline.
    c.Fill([&](V2 p) { return shape(p) - 2; }, Hex(0xB7790F));
    c.Fill(shape, VerticalGradient(Hex(0xF0A92A), Hex(0xFFE07A), 10, 118));
    Save(c, dir, "Key");
}

void Chest(const fs::path& dir, bool open) {
    Canvas c(192, 160);
    auto box = [](V2 p) { return RoundBox(p, {96, 52}, {80, 40}, 10); };
    auto lid = [open](V2 p) {
        // Open, the lid stands up behind the box and shows its inside edge.
        return open ? RoundBox(p, {96, 128}, {82, 14}, 12) : RoundBox(p, {96, 110}, {84, 26}, 18);
    };
    // The shadow follows the box and not the lid, so it is the same for both states.
    c.Shadow(box, {0, -5}, 4, 0.3f);
    c.Fill(box, VerticalGradient(Hex(0x8A4B1E), Hex(0xB86A2E), 12, 92));
    c.Fill([](V2 p) { return RoundBox(p, {96, 52}, {84, 6}, 3); }, Hex(0xE8B43A));
    // A pale strip at y 84 to 100, across the upper edge of the box at 92, seen as light from
    // inside.
    if (open) c.Fill([](V2 p) { return RoundBox(p, {96, 92}, {72, 8}, 6); }, Color(1.0f, 0.95f, 0.6f, 0.9f));
    // Painted after the box, so the closed lid, which starts at y 84, covers the top 8 pixels of
    // the box.
    c.Fill(lid, VerticalGradient(Hex(0xA55A25), Hex(0xD4843E), 84, 136));
    // The half height of 40 matches the box, so the two upright straps run over its full height.
    // They come after the lid and stay visible where it overlaps the box.
    for (float x : {36.0f, 156.0f}) c.Fill([x](V2 p) { return RoundBox(p, {x, 52}, {7, 40}, 3); }, Hex(0xE8B43A));
    c.Fill([](V2 p) { return RoundBox(p, {96, 62}, {13, 16}, 4); }, Hex(0xFFD45C));
    c.Fill([](V2 p) { return Circle(p, {96, 64}, 4); }, Hex(0x5A2E10));
    Save(c, dir, open ? "ChestOpen" : "Chest");
}

// Handle colours of the two blades.
uint32_t HandleColor(float side) { return side > 0 ? 0xFF5A5F : 0xFF8A3D; }

void Scissors(const fs::path& dir) {
    // Two blades as separate pictures (they open and close), pivot at the screw.
    for (int upper = 0; upper < 2; ++upper) {
        Canvas c(256, 128);
        const float s = upper ? 1.0f : -1.0f;
        auto blade = [s](V2 p) {
            // For the lower blade s is -1 and the sample is mirrored about y 64, so 92 reads as
            // 36. One description thus serves both blades and they stay exact mirror images.
            const V2 q{p.x, 64 + (p.y - 64) * s};
            // The blade tapers: the extra thickness falls from 8 at x 128 to 0 at 244, so the half
            // width goes from 11 at the screw to 3 at the tip.
            const float edge = Segment(q, {128, 64}, {244, 72}, 3) - 8 * std::clamp((244 - q.x) / 116, 0.0f, 1.0f);
            const float handle = std::fabs(Circle(q, {58, 92}, 26)) - 7;
            const float arm = Segment(q, {80, 80}, {128, 64}, 8);
            return std::min({edge, handle, arm});
        };
        c.Shadow(blade, {0, -3}, 3, 0.3f);
        c.Fill([&](V2 p) { return blade(p) - 1.5f; }, Hex(0x3A3F4B));
        // Steel to the right of x 118, handle colour to the left. The steel brightens to white 10
        // pixels away from the middle line, and s mirrors that along with the shape.
        c.Fill(blade, [s](V2 p) { return p.x > 118 ? Mix(Hex(0xDCE3EC), Hex(0xFFFFFF), (p.y - 64) * s / 10) : Hex(HandleColor(s)); });
        // Both pictures carry the screw at (128, 64), the exact middle of the canvas. Turned about
        // their centres, the two blades keep the screw in one place.
        c.Fill([](V2 p) { return Circle(p, {128, 64}, 7); }, Hex(0x7A8290));
        Save(c, dir, upper ? "ScissorsUpper" : "ScissorsLower");
    }
}

void Icons(const fs::path& dir) {
    // The round badge shared by the icons below. It has to be painted before the white symbol,
    // which would otherwise be hidden.
    auto disc = [](Canvas& c, uint32_t color) {
        c.Shadow([](V2 p) { return Circle(p, {64, 64}, 56); }, {0, -4}, 3, 0.25f);
        c.Fill([](V2 p) { return Circle(p, {64, 64}, 58); }, VerticalGradient(Hex(color), Mix(Hex(color), Color::white, 0.35f), 6, 122));
    };
    {
        Canvas c(128, 128);  // settings gear
        disc(c, 0x5B6B8C);
        c.Fill([](V2 p) {
            const V2 q = p - V2{64, 64};
            const float a = std::atan2(q.y, q.x);
            // The cosine goes round eight times per turn, giving eight teeth. Multiplying by 3
            // before the clamp flattens the wave into tooth tops at radius 37 and gaps at 23 with
            // short slopes between them.
            const float r = 30 + 7 * std::clamp(std::cos(a * 8) * 3, -1.0f, 1.0f);
            // The larger of a distance and a negated one cuts the second shape out of the first,
            // here a hole of radius 12 in the middle.
            return std::max(Len(q) - r, -(Len(q) - 12));
        }, Color::white);
        Save(c, dir, "IconSettings");
    }
    for (int on = 0; on < 2; ++on) {
        Canvas c(128, 128);  // sound
        disc(c, on ? 0x3DB36B : 0x9AA3B2);
        // A speaker: a small box and a cone opening to the right.
        c.Fill([](V2 p) {
            const float box = RoundBox(p, {42, 64}, {10, 13}, 3);
            // The larger of several distances is their intersection. The cone is what lies between
            // x 44 and 70 and within a half height that grows from 10 to 10 + 26 * 0.9 = 33.4.
            const float cone = std::max({std::fabs(p.y - 64) - (p.x - 44) * 0.9f - 10, p.x - 70, 44 - p.x});
            return std::min(box, cone);
        }, Color::white);
        if (on) {
            // 1e9 counts as far outside, so nothing is painted left of x 74 and the ring is cut
            // down to an arc. The second wave and other partial rings use the same trick.
            c.Fill([](V2 p) { return p.x < 74 ? 1e9f : std::fabs(Circle(p, {62, 64}, 22)) - 4; }, Color::white);
            c.Fill([](V2 p) { return p.x < 78 ? 1e9f : std::fabs(Circle(p, {62, 64}, 36)) - 4; }, Color::white);
        } else {
            c.Fill([](V2 p) { return std::min(Segment(p, {80, 50}, {104, 78}, 4), Segment(p, {80, 78}, {104, 50}, 4)); }, Color::white);
        }
        Save(c, dir, on ? "IconSoundOn" : "IconSoundOff");
    }
    for (int on = 0; on < 2; ++on) {
        Canvas c(128, 128);  // vibration: a phone with shake marks
        disc(c, on ? 0x3DB36B : 0x9AA3B2);
        c.Fill([](V2 p) { return std::fabs(RoundBox(p, {64, 64}, {17, 30}, 6)) - 4; }, Color::white);
        // s mirrors the shake marks: long bars at x 94 and 34, shorter ones at 104 and 24.
        if (on)
            for (float s : {-1.0f, 1.0f})
                c.Fill([s](V2 p) { return std::min(Segment(p, {64 + s * 30, 50}, {64 + s * 30, 78}, 3), Segment(p, {64 + s * 40, 56}, {64 + s * 40, 72}, 3)); }, Color::white);
        else
            c.Fill([](V2 p) { return Segment(p, {36, 36}, {92, 92}, 4); }, Color::white);
        Save(c, dir, on ? "IconVibrationOn" : "IconVibrationOff");
    }
    {
        Canvas c(128, 128);  // retry: a circular arrow
        disc(c, 0xFF8A3D);
        c.Fill([](V2 p) {
            const V2 q = p - V2{64, 64};
            const float a = std::atan2(q.y, q.x);
            const float arc = std::fabs(Len(q) - 28) - 7;
            // Angles are in radians counter-clockwise from the right. The gap from 1.9 to 2.9,
            // about 109 to 166 degrees, is in the upper left, where the arrow head goes.
            return a > 1.9f && a < 2.9f ? 1e9f : arc;
        }, Color::white);
        c.Fill([](V2 p) {
            // Arrow head at the gap.
            const V2 q = Rot(p - V2{42, 84}, 20);
            // A triangle with its flat side at q.x = -6, where its half height is 14 + 7.2 = 21.2,
            // narrowing to a tip at q.x = 14 / 1.2, about 11.7. If the gap in the arc moves, the
            // head's centre at (42, 84) has to move with it.
            return std::max({std::fabs(q.y) + q.x * 1.2f - 14, -q.x - 6});
        }, Color::white);
        Save(c, dir, "IconRetry");
    }
    {
        Canvas c(128, 128);  // skip: two triangles
        disc(c, 0x8E5BD6);
        // Each triangle reaches from x - 14 to x + 14, so the two span 34 to 62 and 62 to 90 and
        // the first tip touches the second one's flat side.
        for (float x : {48.0f, 76.0f})
            c.Fill([x](V2 p) { return std::max(std::fabs(p.y - 64) * 1.1f + (p.x - x) * 1.0f - 14, x - 14 - p.x); }, Color::white);
        Save(c, dir, "IconSkip");
    }
    {
        Canvas c(128, 128);  // shop: a bag
        disc(c, 0xF25C8A);
        c.Fill([](V2 p) { return RoundBox(p, {64, 54}, {28, 24}, 6); }, Color::white);
        // The handle is cut off at y 76, just below the bag's top edge at 78, so the cut
        // disappears in the white of the bag.
        c.Fill([](V2 p) { return p.y < 76 ? 1e9f : std::fabs(Circle(p, {64, 78}, 15)) - 4; }, Color::white);
        Save(c, dir, "IconShop");
    }
}

// The swipe hint's hand: the index finger up and tilted left, so its tip
// (upper left of the picture) is the point that touches the screen, the other
// fingers curled under the thumb, a sleeve cuff at the wrist.
void Finger(const fs::path& dir) {
    Canvas c(256, 256);
    const V2 centre{128, 128};
    // The hand is described standing upright, and this maps a picture point into that frame.
    // Turning samples by -25 leans the drawn hand 25 degrees to the left: the index segment's end
    // at (108, 214) appears near (73.5, 197.5). Code that places the touch point depends on this
    // angle and on the index shape.
    auto upright = [centre](V2 p) { return Rot(p - centre, -25) + centre; };
    auto index = [](V2 p) { return Segment(p, {108, 122}, {108, 214}, 21); };
    auto curled = [](V2 p) {
        float d = RoundBox(p, {148, 88}, {44, 42}, 24);
        // The three knuckles reach y 133, 3 above the top of the block at 130, which gives the
        // fist its bumpy upper edge.
        for (float x : {138.0f, 164.0f, 186.0f}) d = std::min(d, Circle(p, {x, 118}, 15));
        return d;
    };
    auto thumb = [](V2 p) { return Segment(p, {100, 84}, {146, 108}, 15); };
    auto hand = [&](V2 p) { return std::min({index(p), curled(p), thumb(p)}); };
    auto cuff = [](V2 p) { return RoundBox(p, {150, 34}, {46, 20}, 8); };
    const Color outline = Hex(0x7A4A2E), skin = Hex(0xFFD9BC), shade = Hex(0xF2B48E);
    // Blends from shade at x 190 to the full skin colour at x 80. x is taken in the upright frame,
    // so the shading leans with the hand.
    auto skinPaint = [&](V2 p) { return Mix(shade, skin, (upright(p).x - 190) / -110); };

    // Hand and cuff share one shadow. Two separate ones would add up to a darker patch where they
    // overlap.
    c.Shadow([&](V2 p) { return std::min(hand(upright(p)), cuff(upright(p))); }, {6, -6}, 5, 0.3f);
    // The cuff comes before the hand, so the wrist and its outline lie over the cuff's upper edge.
    c.Fill([&](V2 p) { return cuff(upright(p)) - 4; }, Hex(0x1E4F9C));
    c.Fill([&](V2 p) { return cuff(upright(p)); }, VerticalGradient(Hex(0x2F7DE1), Hex(0x5FB8FF), 10, 70));
    c.Fill([&](V2 p) { return hand(upright(p)) - 4; }, outline);
    c.Fill([&](V2 p) { return hand(upright(p)); }, skinPaint);
    // Creases between the curled fingers and along the thumb, so they read as fingers.
    c.Fill([&](V2 p) {
        const V2 q = upright(p);
        // The short creases stand at x 151 and 175, midway between the knuckles at 138, 164 and
        // 186. The third part is the thumb's outline, switched off left of x 96 by the large added
        // distance.
        return std::min({Segment(q, {151, 108}, {151, 92}, 2.2f), Segment(q, {175, 106}, {175, 90}, 2.2f),
                         std::fabs(thumb(q)) - 2.0f + (q.x < 96 ? 1e9f : 0.0f)});
    }, outline);
    c.Fill([&](V2 p) { return RoundBox(upright(p), {108, 208}, {11, 12}, 8); }, Hex(0xFFEFE4));
    Save(c, dir, "Finger");
}

void Misc(const fs::path& dir) {
    {
        Canvas c(128, 128);  // lock
        auto body = [](V2 p) { return RoundBox(p, {64, 48}, {34, 28}, 8); };
        c.Shadow(body, {0, -4}, 3, 0.3f);
        // The shackle is cut at y 64 and painted before the body, whose top at 76 hides the cut
        // ends.
        c.Fill([](V2 p) { return p.y < 64 ? 1e9f : std::fabs(Circle(p, {64, 72}, 22)) - 7; }, Hex(0xAEB6C2));
        c.Fill(body, VerticalGradient(Hex(0xE0A11D), Hex(0xFFD45C), 20, 76));
        c.Fill([](V2 p) { return std::min(Circle(p, {64, 54}, 7), Segment(p, {64, 54}, {64, 36}, 3.5f)); }, Hex(0x7A4E08));
        Save(c, dir, "Lock");
    }
    for (int filled = 0; filled < 2; ++filled) {
        Canvas c(128, 128);  // star
        // Both stars use the same shape and the same 2 pixel outline, so one can replace the other
        // on screen without a jump.
        auto star = [](V2 p) { return Star(p, {64, 62}, 56, 24); };
        c.Shadow(star, {0, -4}, 3, 0.25f);
        if (filled) {
            c.Fill([&](V2 p) { return star(p) - 2; }, Hex(0xE39B12));
            c.Fill(star, VerticalGradient(Hex(0xFFB72B), Hex(0xFFE780), 10, 118));
        } else {
            c.Fill([&](V2 p) { return star(p) - 2; }, Hex(0x8C95A3));
            c.Fill(star, Hex(0xC9D0DA));
        }
        Save(c, dir, filled ? "Star" : "StarEmpty");
    }
    for (int on = 0; on < 2; ++on) {
        Canvas c(48, 48);  // stage dots
        c.Fill([](V2 p) { return Circle(p, {24, 24}, 18); }, on ? Hex(0xFFFFFF) : Color(1, 1, 1, 0.35f));
        if (on) c.Fill([](V2 p) { return std::fabs(Circle(p, {24, 24}, 20)) - 2; }, Hex(0xFFC83D));
        Save(c, dir, on ? "DotOn" : "DotOff");
    }
    {
        Canvas bg(256, 64), fill(256, 64);  // gauge: frame and fill, nine-sliced
        bg.Fill([](V2 p) { return RoundBox(p, {128, 32}, {124, 28}, 28); }, Hex(0x2B3245, 0.85f));
        // The fill spans y 10 to 54 inside a frame spanning 4 to 60, which leaves a 6 pixel margin
        // all round when the two are laid over each other.
        fill.Fill([](V2 p) { return RoundBox(p, {128, 32}, {118, 22}, 22); }, VerticalGradient(Hex(0x2FBF71), Hex(0x8BF0A8), 10, 54));
        fill.Fill([](V2 p) { return RoundBox(p, {128, 44}, {104, 5}, 5); }, Color(1, 1, 1, 0.35f));
        Save(bg, dir, "GaugeBack");
        Save(fill, dir, "GaugeFill");
        SlicedSprite(dir, "GaugeBack_Sliced", "GaugeBack", 30);
        SlicedSprite(dir, "GaugeFill_Sliced", "GaugeFill", 24);
    }
    {
        Canvas c(64, 64);  // the cutting line: one dot, repeated along the line
        c.Fill([](V2 p) { return Circle(p, {32, 32}, 12); }, Color::white);
        Save(c, dir, "CutDot");
    }
    Finger(dir);
    {
        Canvas c(64, 64);  // end marker of the stroke
        c.Fill([](V2 p) { return std::fabs(Circle(p, {32, 32}, 22)) - 5; }, Color::white);
        Save(c, dir, "CutEnd");
    }
    {
        Canvas c(256, 256);  // a soft glow behind prizes
        c.Fill([](V2 p) { return Circle(p, {128, 128}, 127); }, [](V2 p) {
            const float r = Len(p - V2{128, 128}) / 127;
            // Twelve rays per turn, as a wave from 0 to 1. It scales the opacity between 0.55 and
            // 1, so the gaps still glow. Halfway out the falloff is 0.5 to the power 1.6, about
            // 0.33, or about 0.18 between rays.
            const float rays = 0.5f + 0.5f * std::cos(std::atan2(p.y - 128, p.x - 128) * 12);
            return Color(1, 0.95f, 0.7f, std::pow(std::max(0.0f, 1 - r), 1.6f) * (0.55f + 0.45f * rays));
        });
        Save(c, dir, "Glow");
    }
    {
        Canvas c(64, 64);  // white rounded square for panels and fades (nine-sliced)
        c.Fill([](V2 p) { return RoundBox(p, {32, 32}, {30, 30}, 16); }, Color::white);
        Save(c, dir, "Panel");
        // The square starts 2 pixels in and its corners have radius 16, so they end at 18, inside
        // the 24 pixel border.
        SlicedSprite(dir, "Panel_Sliced", "Panel", 24);
    }
}

// Item-shop pictures of a few ball skins: a shaded ball with each skin's pattern.
void BallThumbs(const fs::path& dir) {
    const V2 c{96, 96};
    const float r = 80;
    auto ball = [c, r](V2 p) { return Circle(p, c, r); };
    // Light from the upper left.
    auto shade = [c, r](V2 p, Color base) {
        const float d = Len(p - V2{c.x - r * 0.35f, c.y + r * 0.35f}) / (r * 1.6f);
        // d is 0 at the light point (68, 124) and 1 at 128 pixels from it. Below 0.35 the inner
        // mix adds up to 35 percent white while the outer one is held at 0. Beyond 0.35 the inner
        // mix is plain base colour and the outer one darkens it, to about 58 percent of the way at
        // the far rim.
        return Mix(Mix(base, Color::white, 0.35f - d), Mix(base, Color::black, 0.55f), d - 0.35f);
    };
    // The paint functions below capture this function's locals by reference, so a Thumb must not
    // outlive the call.
    struct Thumb {
        const char* name;
        std::function<Color(V2)> paint;
    };
    const Thumb thumbs[] = {
        {"ThumbBallRed", [&](V2 p) { return shade(p, Hex(0xE8413C)); }},
        {"ThumbBallBeach",
         [&](V2 p) {
             const uint32_t stripes[] = {0xF44336, 0xFFFFFF, 0xFFC107, 0xFFFFFF, 0x2196F3, 0xFFFFFF};
             const float a = std::atan2(p.y - c.y, (p.x - c.x) * 1.6f) / (2 * kPi) + 0.5f;
             // a reaches exactly 1 when the angle is pi, and a * 6 would then index past the six
             // stripes; the remainder brings it back to stripe 0.
             return shade(p, Hex(stripes[static_cast<int>(a * 6) % 6]));
         }},
        {"ThumbBallTennis",
         [&](V2 p) {
             // Two circles of radius 76, centred 100 pixels to either side of the ball, cut its
             // middle row 24 pixels from the centre. Points within 5 pixels of either outline are
             // seam.
             const float seam = std::min(std::fabs(Circle(p, {c.x - r * 1.25f, c.y}, r * 0.95f)),
                                         std::fabs(Circle(p, {c.x + r * 1.25f, c.y}, r * 0.95f)));
             return shade(p, seam < 5 ? Hex(0xF5F5F0) : Hex(0xC8E03A));
         }},
        {"ThumbBallPlanet",
         [&](V2 p) {
             const float band = std::sin((p.y - c.y) / r * 7.0f);
             return shade(p, band > 0.3f ? Hex(0xE9A25B) : Hex(0xD07A3A));
         }},
        {"ThumbBallEye",
         [&](V2 p) {
             const float d = Len(p - V2{c.x + 12, c.y + 6});
             return shade(p, d < 16 ? Hex(0x111111) : d < 36 ? Hex(0x2E7BE6) : Hex(0xF7F7F7));
         }},
        {"ThumbBallChrome",
         [&](V2 p) { return Mix(Hex(0x9C6B12), Hex(0xFFF2B0), 0.5f + 0.5f * std::sin((p.y - p.x) / r * 3.0f)); }},
    };
    for (const Thumb& t : thumbs) {
        Canvas canvas(192, 192);
        canvas.Shadow(ball, {0, -6}, 4, 0.3f);
        // The patterns are defined for the whole plane; the ball's distance trims them to a disc
        // with a soft rim.
        canvas.Fill(ball, t.paint);
        canvas.Fill([c, r](V2 p) { return Circle(p, {c.x - r * 0.38f, c.y + r * 0.42f}, r * 0.16f); },
                    Color(1, 1, 1, 0.55f));
        Save(canvas, dir, t.name);
    }
    Canvas check(96, 96);  // the mark of the selected item
    // Both strokes share the point (40, 30) and have round ends, so the corner joins without a
    // gap.
    auto tick = [](V2 p) { return std::min(Segment(p, {22, 50}, {40, 30}, 8), Segment(p, {40, 30}, {76, 70}, 8)); };
    check.Fill([](V2 p) { return Circle(p, {48, 48}, 46); }, Hex(0x2FB45A));
    check.Fill(tick, Color::white);
    Save(check, dir, "Check");
}

// ---- particle art ---------------------------------------------------------------
// White shapes with soft alpha: the particle's colour tints them.

// A picture drawn straight from a function of the point in -1..1 (y up).
void Paint(const fs::path& dir, const std::string& name, int w, int h, const std::function<Color(float, float)>& at) {
    engine::Texture2D t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Pixel centres are mapped, so with 64 pixels u runs from -0.984 to 0.984. Width and
            // height are scaled separately: in a picture wider than it is high, a circle in u and
            // v comes out as a wide ellipse.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) * 2 - 1;
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) * 2 - 1;
            Color c = at(u, v);
            // The shape functions may add up terms beyond 1, as the spark does at its centre with
            // 0.75 + 0.5; this brings the alpha back into range.
            c.a = std::clamp(c.a, 0.0f, 1.0f);
            t.SetPixel(x, y, c);
        }
    const fs::path file = dir / (name + ".png");
    if (!t.SavePNG(file)) {
        std::fprintf(stderr, "dropstrike-assets: cannot write %s\n", file.c_str());
        g_failed = true;
        return;
    }
    ++g_written;
}

// Smooth value noise in 0..1, for smoke.
float Hash(int x, int y) {
    // Unsigned arithmetic wraps by definition, so negative grid coordinates are fine and the
    // result is repeatable. The same corner hashes to the same value from any of its four cells,
    // which keeps the noise continuous.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}
float ValueNoise(float x, float y) {
    // floor rather than a plain cast, which rounds towards zero: -0.3 must fall in cell -1 with
    // fraction 0.7. The smoke samples negative coordinates.
    const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(xi), fy = y - static_cast<float>(yi);
    // Eases the fraction so the slope is zero at cell borders and the grid does not show: 0.25
    // becomes 0.156, while 0, 0.5 and 1 stay as they are.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = Hash(xi, yi), b = Hash(xi + 1, yi), c = Hash(xi, yi + 1), d = Hash(xi + 1, yi + 1);
    // Blends the four corners. With sx and sy both 1 the terms cancel down to d, the opposite
    // corner.
    return a + (b - a) * sx + (c - a) * sy + (a - b - c + d) * sx * sy;
}

void Particles(const fs::path& dir) {
    const Color white(1, 1, 1, 1);
    auto with = [](Color c, float a) { return Color(c.r, c.g, c.b, a); };
    // A soft round dot: a bright centre fading out with no edge.
    Paint(dir, "SoftDot", 64, 64, [&](float u, float v) {
        const float r2 = u * u + v * v;
        // The exponential alone would still leave about 0.01 at the rim; the clamped factor takes
        // it to exactly zero at radius 1, so the square picture does not show.
        return with(white, std::exp(-r2 * 4.5f) * std::clamp((1 - r2) * 3, 0.0f, 1.0f));
    });
    // A spark streak, long along u: hot core, tapered ends.
    Paint(dir, "Spark", 128, 32, [&](float u, float v) {
        // The half with positive u is the head. The tail is dimmed by a factor that falls from 1
        // at the middle to 0.55 at the far end, so the two halves meet without a step.
        const float along = std::pow(std::max(0.0f, 1 - u * u), 1.5f) * (u > 0 ? 1.0f : 0.55f + 0.45f * (1 + u));
        const float across = std::exp(-v * v * 9);
        const float core = std::exp(-v * v * 40) * along;
        return with(white, along * across * 0.75f + core * 0.5f);
    });
    // A four-pointed twinkle with a small glow.
    Paint(dir, "Star", 64, 64, [&](float u, float v) {
        const float r = std::sqrt(u * u + v * v);
        auto ray = [](float a, float b) { return std::exp(-std::fabs(b) * 22) * std::max(0.0f, 1 - std::fabs(a)); };
        // The same ray turned by 45 degrees, at 0.35 of the strength. The 1.6 shortens it to 1 /
        // 1.6 = 0.625 of the main rays' length.
        auto diag = [&](float a, float b) { return 0.35f * ray((a + b) * 0.7071f * 1.6f, (a - b) * 0.7071f); };
        const float glow = std::exp(-r * r * 14);
        return with(white, std::min(1.0f, ray(u, v) + ray(v, u) + diag(u, v) + diag(v, u) + glow));
    });
    // A confetti slip: a rounded card, a little shaded so it reads as paper.
    Paint(dir, "Confetti", 32, 32, [&](float u, float v) {
        const float d = RoundBox({u, v}, {0, 0}, {0.9f, 0.55f}, 0.2f);
        const float shade = 0.82f + 0.18f * (v * 0.5f + 0.5f);
        // 32 pixels cover 2 units, so 16 turns the distance into pixels. The edge fades over one
        // pixel on the inside of the card.
        return Color(shade, shade, shade, std::clamp(-d * 16, 0.0f, 1.0f));
    });
    // A thin soft ring for shock waves.
    Paint(dir, "Ring", 128, 128, [&](float u, float v) {
        const float r = std::sqrt(u * u + v * v);
        // A narrow band around radius 0.78 plus a faint, wider one at 0.7 that softens the inner
        // side.
        return with(white, std::exp(-(r - 0.78f) * (r - 0.78f) * 180) + 0.12f * std::exp(-(r - 0.7f) * (r - 0.7f) * 30));
    });
    // A puff of smoke: a soft blob broken up by noise.
    Paint(dir, "Smoke", 128, 128, [&](float u, float v) {
        const float r2 = u * u + v * v;
        float n = 0, amp = 0.5f, f = 3;
        // Four layers, each half as strong and twice as fine as the one before. The strengths sum
        // to 0.9375, so n stays between 0 and that.
        for (int o = 0; o < 4; ++o, amp *= 0.5f, f *= 2) n += amp * ValueNoise(u * f + 7, v * f + 3);
        const float body = std::clamp(1 - r2, 0.0f, 1.0f);
        const float shade = 0.8f + 0.2f * (v * 0.5f + 0.5f);
        // Noise scales the opacity from 0.45 to about 1.15 before Paint clamps it, while the body
        // term brings it to zero at radius 1.
        return Color(shade, shade, shade, std::pow(body, 1.4f) * (0.45f + 0.75f * n));
    });
    // A flash: a bright glow with faint rays.
    Paint(dir, "Flash", 128, 128, [&](float u, float v) {
        const float r = std::sqrt(u * u + v * v);
        const float rays = 0.5f + 0.5f * std::cos(std::atan2(v, u) * 10);
        // The ray term carries a factor that reaches zero at radius 1, so the rays end before the
        // corners of the picture.
        return with(white, std::exp(-r * r * 6) * 0.9f + std::exp(-r * 3.5f) * rays * 0.35f * std::max(0.0f, 1 - r));
    });
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path root = argc > 1 ? fs::path(argv[1]) : fs::path(DS_SOURCE_DIR) / "assets" / "resources";
    const fs::path ui = root / "UI", particles = root / "Textures" / "Particles";
    std::error_code ec;
    // With ec given, a failure does not throw. A folder that could not be made shows up when its
    // pictures fail to save.
    fs::create_directories(ui, ec);
    fs::create_directories(particles, ec);
    Button(ui, "ButtonBlue", 0x5FB8FF, 0x2F7DE1, 0x1E56A8);
    Button(ui, "ButtonGreen", 0x7CE08A, 0x2FB45A, 0x1F7F3E);
    Button(ui, "ButtonOrange", 0xFFC25A, 0xFF8A2B, 0xC45A12);
    Coin(ui);
    Key(ui);
    Chest(ui, false);
    Chest(ui, true);
    Scissors(ui);
    Icons(ui);
    Misc(ui);
    BallThumbs(ui);
    Particles(particles);
    std::printf("dropstrike-assets: %d files in %s\n", g_written, root.c_str());
    // A failed picture does not stop the run: the remaining ones are still written, and the exit
    // code reports the failure.
    return g_failed ? 1 : 0;
}
