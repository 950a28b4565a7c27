#pragma once
// Scalar maths as game programmers know it from the common engines. Angles are
// in degrees wherever an API takes or returns an angle; the trigonometric
// wrappers (Sin, Cos, ...) work in radians like the C library.

#include <limits>

namespace engine {

struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = 0.017453292f;
    static constexpr float Rad2Deg = 57.29578f;
    // Smallest positive float (denormal), as on desktop in the common engines.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    // Interpolation. Lerp and InverseLerp clamp t to [0, 1].
    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int Clamp(int value, int min, int max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // 0 when a == b (there is no meaningful answer and callers want a number).
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // Interpolates along the shorter way round the circle (degrees).
    static float LerpAngle(float a, float b, float t);
    // Hermite ease between from and to, t clamped.
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // Shortest signed difference target - current in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target);
    // Critically damped spring towards target; velocity is carried between calls.
    // deltaTime is explicit: the simulation clock is not read from here.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    static float SmoothDampAngle(float current, float target, float& currentVelocity,
                                 float smoothTime, float maxSpeed, float deltaTime);

    // Wraps t into [0, length); works for negative t.
    static float Repeat(float t, float length);
    // Bounces t between 0 and length; works for negative t.
    static float PingPong(float t, float length);

    // |a - b| below a relative tolerance, or a tiny absolute one near zero.
    static bool Approximately(float a, float b);

    // Basic functions. Sign(0) is 1, as in the common engines.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    static constexpr float Abs(float f) { return f < 0.0f ? -f : f; }
    static constexpr int Abs(int v) { return v < 0 ? -v : v; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    static float Sqrt(float f);
    static float Pow(float f, float p);
    static float Exp(float power);
    static float Log(float f);
    static float Log(float f, float base);
    static float Log10(float f);
    static float Sin(float radians);
    static float Cos(float radians);
    static float Tan(float radians);
    static float Asin(float f);
    static float Acos(float f);
    static float Atan(float f);
    static float Atan2(float y, float x);

    // Round is banker's rounding: halves go to the even neighbour (2.5 -> 2).
    static float Floor(float f);
    static float Ceil(float f);
    static float Round(float f);
    static int FloorToInt(float f);
    static int CeilToInt(float f);
    static int RoundToInt(float f);

    // 0 and negatives are not powers of two.
    static constexpr bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
    // Nearest power of two (ties go up); 1 for values below 1.
    static int ClosestPowerOfTwo(int value);
    // Smallest power of two >= value; 1 for values below 1.
    static int NextPowerOfTwo(int value);
};

}  // namespace engine
