#pragma once
// A double-precision 3D vector for slicing meshes: crossings and coplanar
// tests on single-precision data drift too far after a few slices.

#include <string>

#include "engine/core/Vector3.h"

class DVector3 {
public:
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    DVector3() = default;
    explicit DVector3(const engine::Vector3& v) : x(v.x), y(v.y), z(v.z) {}
    DVector3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}

    double sqrMagnitude() const { return x * x + y * y + z * z; }
    double magnitude() const;
    // Each component over the length; a zero vector gives NaNs, which every
    // comparison then rejects.
    DVector3 normalized() const;
    engine::Vector3 ToVector3() const;
    // "(x, y, z)" with five decimals.
    std::string ToString() const;

    static double Dot(const DVector3& a, const DVector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static DVector3 Cross(const DVector3& a, const DVector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // Unsigned angle in degrees; 0 when either vector is zero.
    static double Angle(const DVector3& from, const DVector3& to);

    friend DVector3 operator+(const DVector3& a, const DVector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend DVector3 operator-(const DVector3& a, const DVector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend DVector3 operator-(const DVector3& a) { return {-a.x, -a.y, -a.z}; }
    friend DVector3 operator*(const DVector3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
    friend DVector3 operator/(const DVector3& a, double s) { return {a.x / s, a.y / s, a.z / s}; }
};
