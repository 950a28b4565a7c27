/*
 * Turns a 64-bit state into random words, then shapes those words into numbers, points, rotations,
 * colours and GUID text. NextUInt alone advances the stream; the float-based methods reach it
 * through value(), while the int Range and NewGuid call it directly. How many words a method
 * draws, and in what order, is therefore part of its result: changing either shifts everything
 * drawn afterwards from the same seed.
 */
#include "engine/core/Random.h"

#include <cmath>

#include "engine/core/Color.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

namespace {
constexpr double kTwoPi = 6.283185307179586476925;
}

void RandomGenerator::InitState(uint64_t seed, uint64_t stream) {
    // Reference PCG seeding: the increment must be odd.
    state_ = 0;
    increment_ = (stream << 1u) | 1u;
    // With state 0 this step just loads the increment; the step after the seed is added mixes the
    // seed in. Both outputs are discarded.
    NextUInt();
    state_ += seed;
    NextUInt();
}

void RandomGenerator::SetState(const State& s) {
    state_ = s.state;
    // A default State has increment 0, so the low bit is forced here too; an even increment would
    // break the generator's full period.
    increment_ = s.increment | 1u;
}

uint32_t RandomGenerator::NextUInt() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    // Rotates right by rot. The mask keeps the left shift below 32: rot 5 shifts left by 27, and
    // rot 0 shifts by 0 instead of an undefined 32.
    return (xorshifted >> rot) | (xorshifted << ((0u - rot) & 31u));
}

float RandomGenerator::value() {
    // 24 bits fit a float's mantissa exactly; dividing by 2^24 - 1 (not 2^24)
    // makes both 0 and 1 reachable.
    return static_cast<float>(NextUInt() >> 8u) / 16777215.0f;
}

float RandomGenerator::Range(float min, float max) {
    const float t = value();
    // This form hits min at t == 0 and max at t == 1 exactly; min + (max - min) * t
    // can miss max by rounding.
    const float r = min * (1.0f - t) + max * t;
    // Range(5, 2) blends from 5 down to 2, so the bounds are sorted before clamping.
    const float lo = Mathf::Min(min, max);
    const float hi = Mathf::Max(min, max);
    return Mathf::Clamp(r, lo, hi);
}

int RandomGenerator::Range(int min, int max) {
    // An empty range returns without drawing, so it leaves the stream where it was.
    if (max <= min) return min;
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    // Reject the short tail of the 32-bit range so every value is equally likely.
    const uint32_t threshold = (0u - span) % span;
    // For span 6 the threshold is 4: words 0 to 3 are redrawn, leaving a count divisible by 6. A
    // call can thus use more than one word.
    uint32_t r = NextUInt();
    while (r < threshold) r = NextUInt();
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

Vector2 RandomGenerator::insideUnitCircle() {
    // sqrt of the radius draw keeps the density uniform over the area.
    const double angle = value() * kTwoPi;
    // A draw of 0.25 gives radius 0.5, matching the quarter of the area inside that radius.
    const double radius = std::sqrt(static_cast<double>(value()));
    return {static_cast<float>(radius * std::cos(angle)), static_cast<float>(radius * std::sin(angle))};
}

Vector3 RandomGenerator::onUnitSphere() {
    // Archimedes: z uniform in [-1, 1] gives a uniform surface density.
    const double z = 2.0 * value() - 1.0;
    const double angle = value() * kTwoPi;
    const double r = std::sqrt(std::fmax(0.0, 1.0 - z * z));
    return {static_cast<float>(r * std::cos(angle)), static_cast<float>(r * std::sin(angle)), static_cast<float>(z)};
}

Vector3 RandomGenerator::insideUnitSphere() {
    const Vector3 dir = onUnitSphere();
    // Volume grows with the cube of the radius, hence the cube root: a draw of 0.125 gives radius
    // 0.5.
    return dir * static_cast<float>(std::cbrt(static_cast<double>(value())));
}

Quaternion RandomGenerator::rotation() {
    // Shoemake's uniform unit quaternion.
    const double u1 = value();
    const double a2 = value() * kTwoPi;
    const double a3 = value() * kTwoPi;
    const double s1 = std::sqrt(1.0 - u1);
    const double s2 = std::sqrt(u1);
    return Quaternion(static_cast<float>(s1 * std::sin(a2)), static_cast<float>(s1 * std::cos(a2)),
                      static_cast<float>(s2 * std::sin(a3)), static_cast<float>(s2 * std::cos(a3)))
        .normalized();
}

Color RandomGenerator::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                                float valueMax, float alphaMin, float alphaMax) {
    // Separate statements fix the draw order, which argument evaluation would not.
    const float h = Mathf::Lerp(hueMin, hueMax, value());
    const float s = Mathf::Lerp(saturationMin, saturationMax, value());
    const float v = Mathf::Lerp(valueMin, valueMax, value());
    Color c = Color::HSVToRGB(h, s, v, true);
    c.a = Mathf::Lerp(alphaMin, alphaMax, value());
    return c;
}

std::string RandomGenerator::NewGuid() {
    uint8_t bytes[16];
    for (int i = 0; i < 16; i += 4) {
        const uint32_t r = NextUInt();
        bytes[i] = static_cast<uint8_t>(r);
        bytes[i + 1] = static_cast<uint8_t>(r >> 8u);
        bytes[i + 2] = static_cast<uint8_t>(r >> 16u);
        bytes[i + 3] = static_cast<uint8_t>(r >> 24u);
    }
    // Only the high digit is replaced: 0xab becomes 0x4b.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0fu) | 0x40u);  // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3fu) | 0x80u);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
        out.push_back(kHex[bytes[i] >> 4u]);
        out.push_back(kHex[bytes[i] & 0x0fu]);
    }
    return out;
}

RandomGenerator& Random::Shared() {
    // Built on first use, so other static initialisers can draw from it.
    static RandomGenerator generator(0);
    return generator;
}

}  // namespace engine
