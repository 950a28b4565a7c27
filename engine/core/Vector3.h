/*
 * Defines the three-float vector used for points, directions and scales, together with its
 * constants and operators. Arithmetic that needs no square root is constexpr and inline here, so
 * it also works in constant expressions; lengths, angles and the smoothing functions are only
 * declared. Names that come in pairs differ in effect: the member form of Scale and Normalize
 * changes the vector in place, while the static form returns a new one. Nothing here guards
 * against division by zero or NaN, so those follow the ordinary float rules.
 */
#pragma once
// 3D vector. Axes: x right, y up, z forward (the camera looks along +z).
// Cross uses the ordinary formula. == is exact (no tolerance). Angles are degrees.

#include <cassert>
#include <limits>

#include "engine/core/Vector2.h"

namespace engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Leaves z at 0, so a pair of numbers lands in the xy plane.
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    // Explicit, so a Vector2 never turns into a Vector3 unnoticed in a call or an assignment.
    constexpr explicit Vector3(const Vector2& v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}

    // Only declared here: the type is still incomplete inside its own body, so a constexpr member
    // of it cannot be defined until after the closing brace.
    static const Vector3 zero;
    static const Vector3 one;
    static const Vector3 up;
    static const Vector3 down;
    static const Vector3 left;
    static const Vector3 right;
    static const Vector3 forward;
    static const Vector3 back;
    static const Vector3 positiveInfinity;
    static const Vector3 negativeInfinity;

    // The index is checked by assert alone. With NDEBUG defined, every index other than 0 and 1
    // reaches z.
    constexpr float& operator[](int i) {
        assert(i >= 0 && i < 3);
        return i == 0 ? x : (i == 1 ? y : z);
    }
    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 3);
        return i == 0 ? x : (i == 1 ? y : z);
    }

    constexpr Vector2 xy() const { return {x, y}; }
    float magnitude() const;
    // Saves the square root when lengths are only compared: compare it with the square of the
    // limit, as ClampMagnitude does.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    // Unit vector, or zero when shorter than 1e-5.
    Vector3 normalized() const;
    // Becomes zero, not a unit vector, when the length is 1e-5 or less.
    void Normalize();
    void Set(float x_, float y_, float z_) { x = x_; y = y_; z = z_; }
    constexpr void Scale(const Vector3& s) { x *= s.x; y *= s.y; z *= s.z; }

    constexpr Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    // Divides without a check: s = 0 gives infinities, or NaN for components that are 0.
    constexpr Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }

    // Equals the product of both lengths and the cosine of the angle: positive when they point the
    // same way, 0 when perpendicular.
    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, since swapping a and b flips the sign. Cross(right, up) is (0, 0, 1), which
    // is forward; parallel vectors give zero.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Normalize(const Vector3& v) { return v.normalized(); }
    static float Magnitude(const Vector3& v) { return v.magnitude(); }
    static float Distance(const Vector3& a, const Vector3& b);
    // t clamped to [0, 1].
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
    // A t outside [0, 1] extrapolates: from 0 to 10, t = 1.5 gives 15. At t = 1 rounding can leave
    // the result slightly off b.
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Rotates the direction and interpolates the length; t clamped to [0, 1].
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
    // Beyond [0, 1] the rotation carries on along the same arc and the length keeps changing
    // linearly.
    static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
    // Steps at most maxDistanceDelta along the straight line and returns target exactly once it is
    // within reach.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
    // Unsigned angle in degrees, [0, 180]; 0 if either vector is (near) zero.
    static float Angle(const Vector3& from, const Vector3& to);
    // Angle with the sign of Dot(axis, Cross(from, to)), in degrees.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    // onNormal may have any length, because the result is divided by its squared length.
    static Vector3 Project(const Vector3& v, const Vector3& onNormal);
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
    // normal must have length 1: the formula does not divide by its length. For (1, -1, 0) and up
    // the result is (1, 1, 0).
    static Vector3 Reflect(const Vector3& inDirection, const Vector3& normal);
    // Works per component, so the result can mix both inputs: (1, 5, 0) and (3, 2, 0) give (1, 2,
    // 0).
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    // deltaTime is explicit: the simulation clock is not read from here.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);
};

// Inline gives the whole program one shared definition, although many source files include this
// header.
inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};
// Useful as the start value of a running Min, since every finite component is smaller. Subtracting
// it from itself gives NaN, not zero.
inline constexpr Vector3 Vector3::positiveInfinity{std::numeric_limits<float>::infinity(),
                                                   std::numeric_limits<float>::infinity(),
                                                   std::numeric_limits<float>::infinity()};
inline constexpr Vector3 Vector3::negativeInfinity{-std::numeric_limits<float>::infinity(),
                                                   -std::numeric_limits<float>::infinity(),
                                                   -std::numeric_limits<float>::infinity()};

constexpr Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(const Vector3& v) { return {-v.x, -v.y, -v.z}; }
constexpr Vector3 operator*(const Vector3& v, float s) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator*(float s, const Vector3& v) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator/(const Vector3& v, float s) { return {v.x / s, v.y / s, v.z / s}; }
// By float rules 0 and -0 compare equal, while a vector holding NaN is not equal even to itself.
constexpr bool operator==(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
constexpr bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }

}  // namespace engine
