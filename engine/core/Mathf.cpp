/*
 * Implements the scalar helpers that are not inline in the header: wrapping, angles, smoothing,
 * rounding and powers of two. The angle functions build on Repeat through DeltaAngle, then hand an
 * unwrapped target to the plain versions. The only state is the velocity that SmoothDamp's caller
 * keeps between calls.
 */
#include "engine/core/Mathf.h"

#include <climits>
#include <cmath>

namespace engine {

float Mathf::Repeat(float t, float length) {
    // The negated test also catches a NaN length, which "length <= 0" would let through.
    if (!(length > 0.0f)) return 0.0f;
    // Floor, unlike truncation, wraps negatives upwards: t = -30 with length 360 gives -30 + 360 =
    // 330.
    const float r = t - std::floor(t / length) * length;
    // Float rounding can land exactly on length for tiny negative t.
    return r >= length || r < 0.0f ? 0.0f : r;
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // A triangle wave with period 2 * length: for length 3, t = 4 gives 3 - |4 - 3| = 2.
    return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped 340 becomes -20; exactly 180 stays positive.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    // The result is not wrapped: 350 to 10 at t = 0.5 gives 360.
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Snapping within reach prevents overshoot. A negative maxDelta never passes this test, so the
    // value moves away from target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Within reach the caller's own target is returned, so 350 to 10 jumps to 10 with maxDelta 30,
    // but steps to 355 with maxDelta 5.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // Game Programming Gems 4, ch. 1.10: a critically damped spring, integrated
    // with a rational approximation of exp(-x).
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTo = target;

    const float maxChange = maxSpeed * smoothTime;
    // Limiting the distance limits the speed. The target is pulled in to match, and originalTo
    // keeps the real one for the overshoot test.
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;

    // Never overshoot the target.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        // Clearing the velocity stops the next call from carrying on past the target.
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
    // Picks the equivalent of target nearest to current, so the spring takes the short way round.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

bool Mathf::Approximately(float a, float b) {
    // Near 1000 the tolerance is about 0.001. The Epsilon term keeps it above zero, so two zeros
    // pass the strict comparison.
    return std::fabs(b - a) < Max(0.000001f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Mathf::Sqrt(float f) { return std::sqrt(f); }
float Mathf::Pow(float f, float p) { return std::pow(f, p); }
float Mathf::Exp(float power) { return std::exp(power); }
float Mathf::Log(float f) { return std::log(f); }
float Mathf::Log(float f, float base) { return std::log(f) / std::log(base); }
float Mathf::Log10(float f) { return std::log10(f); }
float Mathf::Sin(float radians) { return std::sin(radians); }
float Mathf::Cos(float radians) { return std::cos(radians); }
float Mathf::Tan(float radians) { return std::tan(radians); }
float Mathf::Asin(float f) { return std::asin(f); }
float Mathf::Acos(float f) { return std::acos(f); }
float Mathf::Atan(float f) { return std::atan(f); }
float Mathf::Atan2(float y, float x) { return std::atan2(y, x); }

float Mathf::Floor(float f) { return std::floor(f); }
float Mathf::Ceil(float f) { return std::ceil(f); }

float Mathf::Round(float f) {
    // Not nearbyint: that follows the current rounding mode, which a library
    // could change; this is half-to-even whatever the mode.
    const float fl = std::floor(f);
    const float diff = f - fl;
    if (diff < 0.5f) return fl;
    if (diff > 0.5f) return fl + 1.0f;
    // Exact halves only: 2.5 has the even floor 2 and stays there, while 3.5 has floor 3 and goes
    // to 4.
    return std::fmod(fl, 2.0f) == 0.0f ? fl : fl + 1.0f;
}

namespace {
// Saturating float -> int (a plain cast of an out-of-range float is undefined).
int ToInt(float f) {
    if (std::isnan(f)) return 0;
    // 2^31 is exact as a float, whereas INT_MAX is not and would be rounded.
    if (f >= 2147483648.0f) return INT_MAX;
    if (f <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(f);
}
}  // namespace

int Mathf::FloorToInt(float f) { return ToInt(std::floor(f)); }
int Mathf::CeilToInt(float f) { return ToInt(std::ceil(f)); }
int Mathf::RoundToInt(float f) { return ToInt(Round(f)); }

int Mathf::NextPowerOfTwo(int value) {
    if (value <= 1) return 1;
    // Subtracting one keeps exact powers: 8 becomes 7, then 8 again. For 9, the shifts spread 8
    // into 15, and adding one gives 16.
    unsigned v = static_cast<unsigned>(value) - 1u;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    // Beyond 2^30 the next power does not fit an int.
    return v >= static_cast<unsigned>(INT_MAX) ? (1 << 30) : static_cast<int>(v + 1u);
}

int Mathf::ClosestPowerOfTwo(int value) {
    if (value <= 1) return 1;
    const int next = NextPowerOfTwo(value);
    if (next < value) return next;  // saturated at 2^30
    const int prev = next >> 1;
    // For 6 the neighbours 4 and 8 are equally far, so 8 wins; 5 gives 4.
    return (next - value) <= (value - prev) ? next : prev;
}

}  // namespace engine
