/*
 * Defines a plain two-float value type with its constants, arithmetic and geometry helpers. Simple
 * per-component work is constexpr and inline here, while functions that need roots or trigonometry
 * are only declared. Members without static change or read the vector itself; the static functions
 * and free operators leave their inputs alone and return a new value. No function keeps state
 * between calls, so SmoothDamp hands its velocity back through a reference the caller must hold on
 * to.
 */
#pragma once
// 2D vector. == is exact (no tolerance): use Approximately-style checks where
// floating error matters. Angles are degrees; positive is counter-clockwise.

#include <cassert>
#include <limits>

namespace engine {

// A forward declaration is enough, since Vector3 appears here only as a reference; code that uses
// the conversion needs the full type.
struct Vector3;

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Drops z.
    explicit Vector2(const Vector3& v);

    // Only declared here, because Vector2 is still incomplete inside its own body and cannot be a
    // constexpr member yet. The values follow below the struct.
    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;
    static const Vector2 positiveInfinity;
    static const Vector2 negativeInfinity;

    constexpr float& operator[](int i) {
        // The check disappears when NDEBUG is defined; any index other than 0 then reaches y.
        assert(i >= 0 && i < 2);
        return i == 0 ? x : y;
    }
    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 2);
        return i == 0 ? x : y;
    }

    float magnitude() const;
    // Avoids the square root, so it suits comparing lengths: compare with the limit squared, as in
    // 25 for (3, 4) against 5 * 5.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // Unit vector, or zero when shorter than 1e-5.
    Vector2 normalized() const;
    // Changes this vector in place, while the static overload below returns a copy. A vector that
    // is too short becomes zero.
    void Normalize();
    void Set(float x_, float y_) { x = x_; y = y_; }
    constexpr void Scale(const Vector2& s) { x *= s.x; y *= s.y; }

    constexpr Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // A zero divisor is not caught: components turn into infinity or NaN under IEEE floats.
    constexpr Vector2& operator/=(float s) { x /= s; y /= s; return *this; }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Normalize(const Vector2& v) { return v.normalized(); }
    static float Distance(const Vector2& a, const Vector2& b);
    // t clamped to [0, 1].
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
    // t outside [0, 1] extrapolates along the same line: from 0 to 10, t = 1.5 gives 15.
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // Call it once per step with speed times elapsed time; it lands exactly on the target instead
    // of passing it.
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
    // Unsigned angle in degrees, [0, 180]; 0 if either vector is (near) zero.
    static float Angle(const Vector2& from, const Vector2& to);
    // Signed angle in degrees, (-180, 180]; positive when to is counter-clockwise of from.
    static float SignedAngle(const Vector2& from, const Vector2& to);
    static Vector2 Project(const Vector2& v, const Vector2& onNormal);
    static Vector2 Reflect(const Vector2& inDirection, const Vector2& normal);
    // Rotated 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    // Works per component, so the result may equal neither input: (1, 5) and (3, 2) give (1, 2),
    // and Max gives (3, 5).
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
    }
    // deltaTime is explicit: the simulation clock is not read from here.
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);
};

// Inline, so each source file including this header shares one object, and constexpr, so the
// values are ready before any dynamic initialization runs.
inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};
inline constexpr Vector2 Vector2::positiveInfinity{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
inline constexpr Vector2 Vector2::negativeInfinity{-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};

constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(const Vector2& v) { return {-v.x, -v.y}; }
constexpr Vector2 operator*(const Vector2& v, float s) { return {v.x * s, v.y * s}; }
// Lets the scalar stand on either side, as in 2 * v.
constexpr Vector2 operator*(float s, const Vector2& v) { return {v.x * s, v.y * s}; }
constexpr Vector2 operator/(const Vector2& v, float s) { return {v.x / s, v.y / s}; }
// 0 and -0 compare equal, and a vector with a NaN component is not equal even to itself.
constexpr bool operator==(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }
constexpr bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }

}  // namespace engine
