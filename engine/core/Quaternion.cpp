#include "engine/core/Quaternion.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

namespace {
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

// Degrees into [0, 360). Readings a hair below 360 are float noise around 0.
float WrapDegrees(double degrees) {
    double r = std::fmod(degrees, 360.0);
    if (r < 0.0) r += 360.0;
    const float f = static_cast<float>(r);
    return f >= 360.0f - 1e-4f ? 0.0f : f;
}

// Quaternion of an orthonormal basis given as matrix columns (Shepperd's method:
// divide by the largest of the four candidates to stay well-conditioned).
Quaternion FromBasis(const Vector3& c0, const Vector3& c1, const Vector3& c2) {
    const double m00 = c0.x, m10 = c0.y, m20 = c0.z;
    const double m01 = c1.x, m11 = c1.y, m21 = c1.z;
    const double m02 = c2.x, m12 = c2.y, m22 = c2.z;
    const double trace = m00 + m11 + m22;
    double qx, qy, qz, qw;
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        qw = 0.25 * s;
        qx = (m21 - m12) / s;
        qy = (m02 - m20) / s;
        qz = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        qw = (m21 - m12) / s;
        qx = 0.25 * s;
        qy = (m01 + m10) / s;
        qz = (m02 + m20) / s;
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        qw = (m02 - m20) / s;
        qx = (m01 + m10) / s;
        qy = 0.25 * s;
        qz = (m12 + m21) / s;
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        qw = (m10 - m01) / s;
        qx = (m02 + m20) / s;
        qy = (m12 + m21) / s;
        qz = 0.25 * s;
    }
    return Quaternion(static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz),
                      static_cast<float>(qw))
        .normalized();
}
}  // namespace

Quaternion Quaternion::normalized() const {
    const float mag = std::sqrt(Dot(*this, *this));
    if (!(mag > 1e-12f)) return identity;
    return {x / mag, y / mag, z / mag, w / mag};
}

void Quaternion::Normalize() { *this = normalized(); }

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    // Closed form of qy * qx * qz.
    const double hx = ex * kDegToRad * 0.5, hy = ey * kDegToRad * 0.5, hz = ez * kDegToRad * 0.5;
    const double cx = std::cos(hx), sx = std::sin(hx);
    const double cy = std::cos(hy), sy = std::sin(hy);
    const double cz = std::cos(hz), sz = std::sin(hz);
    return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
            static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Quaternion Quaternion::Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }

Vector3 Quaternion::eulerAngles() const {
    const Quaternion q = normalized();
    const double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    // Entries of R = Ry * Rx * Rz that the decomposition needs.
    const double r02 = 2.0 * (qx * qz + qw * qy);
    const double r22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    const double r10 = 2.0 * (qx * qy + qw * qz);
    const double r11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double r12 = 2.0 * (qy * qz - qw * qx);
    const double r00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double r20 = 2.0 * (qx * qz - qw * qy);
    const double r01 = 2.0 * (qx * qy - qw * qz);
    const double r21 = 2.0 * (qy * qz + qw * qx);

    // cos(x) * (sin z, cos z) = (r10, r11); atan2 keeps x precise near +-90.
    const double cosX = std::sqrt(r10 * r10 + r11 * r11);
    const double ax = std::atan2(-r12, cosX);
    double ay, az;
    // Exact poles read about 2e-7 here from float rounding; stay well above that.
    if (cosX > 2e-6) {
        ay = std::atan2(r02, r22);
        // z from Ry(-y) * R = Rx * Rz rather than from (r10, r11): near the poles y
        // and z are each ill-conditioned, and taking z from the y actually chosen
        // keeps their sum (the rotation) accurate.
        const double cy = std::cos(ay), sy = std::sin(ay);
        az = std::atan2(sy * r21 - cy * r01, cy * r00 - sy * r20);
    } else {
        // Gimbal lock: only y -/+ z is defined; put it all in y.
        az = 0.0;
        ay = std::atan2(-r20, r00);
    }
    return {WrapDegrees(ax * kRadToDeg), WrapDegrees(ay * kRadToDeg), WrapDegrees(az * kRadToDeg)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = normalized();
    if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
    const double vx = q.x, vy = q.y, vz = q.z;
    const double sinHalf = std::sqrt(vx * vx + vy * vy + vz * vz);
    if (sinHalf < 1e-7) {
        angle = 0.0f;
        axis = Vector3::right;
        return;
    }
    angle = static_cast<float>(2.0 * std::atan2(sinHalf, static_cast<double>(q.w)) * kRadToDeg);
    axis = Vector3(static_cast<float>(vx / sinHalf), static_cast<float>(vy / sinHalf),
                   static_cast<float>(vz / sinHalf));
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    const double ax = axis.x, ay = axis.y, az = axis.z;
    const double len = std::sqrt(ax * ax + ay * ay + az * az);
    if (len < 1e-12) return identity;
    const double half = angle * kDegToRad * 0.5;
    const double s = std::sin(half) / len;
    return {static_cast<float>(ax * s), static_cast<float>(ay * s), static_cast<float>(az * s),
            static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero) return identity;
    Vector3 r = Vector3::Cross(upwards, f);
    if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward, f);
    r.Normalize();
    const Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a == Vector3::zero || b == Vector3::zero) return identity;
    const float d = Vector3::Dot(a, b);
    if (d < -0.999999f) {
        // Half turn about any axis perpendicular to from.
        Vector3 axis = Vector3::Cross(Vector3::right, a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, a);
        axis.Normalize();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // Half-way quaternion: (a x b, 1 + a.b) normalised is the rotation by the full angle.
    const Vector3 c = Vector3::Cross(a, b);
    return Quaternion(c.x, c.y, c.z, 1.0f + d).normalized();
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float n = Dot(q, q);
    if (!(n > 0.0f)) return identity;
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const Quaternion d = (Inverse(a) * b).normalized();
    const double v = std::sqrt(static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y +
                               static_cast<double>(d.z) * d.z);
    return static_cast<float>(2.0 * std::atan2(v, std::fabs(static_cast<double>(d.w))) * kRadToDeg);
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    double d = Dot(a, b);
    double sign = 1.0;
    if (d < 0.0) {  // q and -q are the same rotation; take the shorter arc
        d = -d;
        sign = -1.0;
    }
    double wa, wb;
    if (d > 0.9995) {
        wa = 1.0 - t;
        wb = t;
    } else {
        const double theta = std::acos(d);
        const double sinTheta = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    wb *= sign;
    return Quaternion(static_cast<float>(wa * a.x + wb * b.x), static_cast<float>(wa * a.y + wb * b.y),
                      static_cast<float>(wa * a.z + wb * b.z), static_cast<float>(wa * a.w + wb * b.w))
        .normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float wa = 1.0f - t;
    const float wb = t * sign;
    return Quaternion(wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w)
        .normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f || maxDegreesDelta >= angle) return to;
    float t = maxDegreesDelta / angle;
    // Moving away stops at the opposite rotation.
    t = Mathf::Max(t, 1.0f - 180.0f / angle);
    return SlerpUnclamped(from, to, t);
}

}  // namespace engine
