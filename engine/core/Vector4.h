/*
 * Defines the four-float vector with its constants and operators. All four components are treated
 * alike: w takes part in lengths, dot products, comparisons and scaling, and nothing divides by
 * it. Whoever uses the vector as a homogeneous point must therefore set w and do the perspective
 * division. Simple arithmetic is constexpr in this header, while functions that need a square root
 * are only declared.
 */
#pragma once
// 4D vector (homogeneous points, shader parameters). == is exact (no tolerance).

#include <cassert>
#include <limits>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // w becomes 0, which in homogeneous coordinates marks a direction that translation does not
    // move; a point needs w = 1 passed explicitly.
    constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_), w(0.0f) {}
    // Explicit, so that widening a Vector3 is a visible choice, with w at 0 unless given.
    constexpr explicit Vector4(const Vector3& v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}
    constexpr explicit Vector4(const Vector2& v, float z_ = 0.0f, float w_ = 0.0f) : x(v.x), y(v.y), z(z_), w(w_) {}

    // Defined below the struct, because the type is not complete until its closing brace.
    static const Vector4 zero;
    static const Vector4 one;
    static const Vector4 positiveInfinity;
    static const Vector4 negativeInfinity;

    // Only assert checks the range; with NDEBUG defined, any index other than 0, 1 and 2 yields w.
    constexpr float& operator[](int i) {
        assert(i >= 0 && i < 4);
        return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
    }
    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 4);
        return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
    }

    constexpr Vector2 xy() const { return {x, y}; }
    // Drops w without dividing by it: (2, 4, 6, 2) gives (2, 4, 6), not (1, 2, 3).
    constexpr Vector3 xyz() const { return {x, y, z}; }
    float magnitude() const;
    // Includes w, so a point with w = 1 has a squared length of at least 1 even at the origin.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    // Unit vector, or zero when shorter than 1e-5.
    Vector4 normalized() const;
    // Scales w along with the rest, so it is not a way to normalise just the xyz part.
    void Normalize();
    void Set(float x_, float y_, float z_, float w_) { x = x_; y = y_; z = z_; w = w_; }
    // Changes this vector; the static Scale returns the product and leaves both inputs alone.
    constexpr void Scale(const Vector4& s) { x *= s.x; y *= s.y; z *= s.z; w *= s.w; }

    constexpr Vector4& operator+=(const Vector4& o) { x += o.x; y += o.y; z += o.z; w += o.w; return *this; }
    constexpr Vector4& operator-=(const Vector4& o) { x -= o.x; y -= o.y; z -= o.z; w -= o.w; return *this; }
    constexpr Vector4& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }
    // No zero check: dividing by 0 gives infinities or NaN.
    constexpr Vector4& operator/=(float s) { x /= s; y /= s; z /= s; w /= s; return *this; }

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static Vector4 Normalize(const Vector4& v) { return v.normalized(); }
    static float Distance(const Vector4& a, const Vector4& b);
    // t clamped to [0, 1].
    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t);
    // t may lie outside [0, 1] and then extrapolates; Lerp is the clamped form.
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);
    static Vector4 Project(const Vector4& v, const Vector4& onNormal);
    // Chosen per component, so the result need not equal either input. If either value is NaN the
    // comparison fails and b's component is taken.
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z, a.w < b.w ? a.w : b.w};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z, a.w > b.w ? a.w : b.w};
    }
};

// Inline constants, so including this header in many source files still gives one object each.
inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};
// All four components are infinite, so it compares equal to itself, but its length is infinite and
// normalising it gives NaN.
inline constexpr Vector4 Vector4::positiveInfinity{
    std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
    std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
inline constexpr Vector4 Vector4::negativeInfinity{
    -std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
    -std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};

constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(const Vector4& v) { return {-v.x, -v.y, -v.z, -v.w}; }
constexpr Vector4 operator*(const Vector4& v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
constexpr Vector4 operator*(float s, const Vector4& v) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
constexpr Vector4 operator/(const Vector4& v, float s) { return {v.x / s, v.y / s, v.z / s, v.w / s}; }
// Exact: results that differ only by rounding are unequal, and NaN never equals anything.
constexpr bool operator==(const Vector4& a, const Vector4& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
constexpr bool operator!=(const Vector4& a, const Vector4& b) { return !(a == b); }

}  // namespace engine
