#pragma once
// Rotation quaternion (x, y, z vector part, w scalar part), ordinary Hamilton
// product and v' = q v q*. Angles are degrees.
//
// Euler angles apply about z, then x, then y: Euler(x, y, z) = qy * qx * qz.
// With x right, y up, z forward: Euler(90, 0, 0) * up = forward,
// Euler(0, 90, 0) * forward = right, Euler(0, 0, 90) * right = up.
//
// Default construction gives identity (not the zero quaternion). == is exact.

#include "engine/core/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quaternion identity;

    constexpr float& operator[](int i) {
        assert(i >= 0 && i < 4);
        return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
    }
    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 4);
        return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
    }

    // Euler angles in degrees, each in [0, 360). x is read back in [0, 90] or [270, 360).
    Vector3 eulerAngles() const;
    Quaternion normalized() const;
    void Normalize();
    void Set(float x_, float y_, float z_, float w_) { x = x_; y = y_; z = z_; w = w_; }
    // Angle in degrees [0, 360) and unit axis; identity gives angle 0 and axis right.
    void ToAngleAxis(float& angle, Vector3& axis) const;

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler);
    // Rotation of angle degrees about axis (normalised here; a zero axis gives identity).
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    // Rotation whose +z faces forward and whose +y leans towards upwards.
    // A zero forward gives identity; upwards parallel to forward falls back to
    // the shortest rotation from +z to forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up);
    // Shortest rotation taking the direction of from onto the direction of to.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    static Quaternion Inverse(const Quaternion& q);
    static Quaternion Normalize(const Quaternion& q) { return q.normalized(); }
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees [0, 180] between two rotations.
    static float Angle(const Quaternion& a, const Quaternion& b);
    // Spherical interpolation along the shorter arc; t clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear interpolation along the shorter arc; t clamped to [0, 1].
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Steps from towards to by at most maxDegreesDelta (negative moves away, up to 180).
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

// Hamilton product: (a * b) * v rotates by b first, then by a.
constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates v by q (q assumed unit length).
constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
    // v + 2w(u x v) + 2u x (u x v), with u the vector part.
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
constexpr bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }

}  // namespace engine
