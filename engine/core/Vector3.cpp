/*
 * Holds the Vector3 operations that need a square root, trigonometry or a branch on degenerate
 * input. Each one first settles the case that has no direction, such as a zero length or parallel
 * vectors, and only then divides or rotates. The clamped interpolations limit t and hand over to
 * their unclamped versions, and the damping step reuses ClampMagnitude for its speed limit. No
 * state is kept between calls, so SmoothDamp carries its velocity in the caller's variable.
 */
#include "engine/core/Vector3.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

namespace {
// Lengths at or below this count as having no direction, in normalized() as in SlerpUnclamped.
constexpr float kNormalizeEpsilon = 1e-5f;

// Some unit vector perpendicular to the unit vector v.
Vector3 AnyPerpendicular(const Vector3& v) {
    Vector3 p = Vector3::Cross(v, Vector3::right);
    // The cross product with right vanishes when v lies along x, so up takes over; v cannot be
    // parallel to both.
    if (p.sqrMagnitude() < 1e-6f) p = Vector3::Cross(v, Vector3::up);
    return p.normalized();
}
}  // namespace

float Vector3::magnitude() const { return std::sqrt(x * x + y * y + z * z); }

Vector3 Vector3::normalized() const {
    const float mag = magnitude();
    return mag > kNormalizeEpsilon ? *this / mag : zero;
}

void Vector3::Normalize() { *this = normalized(); }

float Vector3::Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    const float lengthA = a.magnitude();
    const float lengthB = b.magnitude();
    // Without two usable directions there is no angle to turn through, so the blend is a straight
    // line.
    if (lengthA <= kNormalizeEpsilon || lengthB <= kNormalizeEpsilon) return LerpUnclamped(a, b, t);

    const Vector3 dirA = a / lengthA;
    const Vector3 dirB = b / lengthB;
    Vector3 axis = Cross(dirA, dirB);
    const float sinAngle = axis.magnitude();
    const float cosAngle = Dot(dirA, dirB);
    const float angle = std::atan2(sinAngle, cosAngle);
    // For a = (2, 0, 0), b = (0, 0, 4) and t = 0.5 the angle is 90 degrees, the direction turns by
    // 45 and the length becomes 3, giving about (2.12, 0, 2.12).
    if (sinAngle > 1e-6f) {
        axis = axis / sinAngle;
    } else if (cosAngle < 0.0f) {
        // Opposite directions: every great circle works, pick one.
        axis = AnyPerpendicular(dirA);
    } else {
        // Same direction: there is no axis to normalise, and only the length changes.
        return dirA * (lengthA + (lengthB - lengthA) * t);
    }
    // Rodrigues with axis perpendicular to dirA.
    const float phi = angle * t;
    // The formula's third term, along the axis, is zero here because dirA is perpendicular to it.
    const Vector3 dir = dirA * std::cos(phi) + Cross(axis, dirA) * std::sin(phi);
    return dir * (lengthA + (lengthB - lengthA) * t);
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 delta = target - current;
    const float sqrDist = delta.sqrMagnitude();
    // The zero test also keeps the division below from 0 / 0 when maxDistanceDelta is negative. A
    // negative step never snaps to the target; it moves away from it.
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + delta / std::sqrt(sqrDist) * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    const float sqrMag = v.sqrMagnitude();
    if (sqrMag > maxLength * maxLength) return v / std::sqrt(sqrMag) * maxLength;
    return v;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    if (from.sqrMagnitude() < 1e-15f || to.sqrMagnitude() < 1e-15f) return 0.0f;
    // atan2 keeps precision for nearly parallel vectors, where acos of a dot does not.
    return std::atan2(Cross(from, to).magnitude(), Dot(from, to)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    const float sqrMag = onNormal.sqrMagnitude();
    // A near-zero normal projects to zero, so ProjectOnPlane then returns v unchanged.
    if (sqrMag < 1e-15f) return zero;
    return onNormal * (Dot(v, onNormal) / sqrMag);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - Project(v, planeNormal); }

Vector3 Vector3::Reflect(const Vector3& inDirection, const Vector3& normal) {
    return inDirection - normal * (2.0f * Dot(normal, inDirection));
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Rational approximation of e^-x, which decays smoothly and stays between 0 and 1 for any x >=
    // 0.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    // The speed limit applies to the vector, not per axis.
    const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const Vector3 clampedTarget = current - change;

    const Vector3 temp = (currentVelocity + change * omega) * deltaTime;
    // Uses temp from the old velocity, so it must follow that line. From 0 towards 10 at rest,
    // with smoothTime 1 and deltaTime 0.1, exp is about 0.819, the velocity becomes about 3.28 and
    // the output about 0.17.
    currentVelocity = (currentVelocity - temp * omega) * exp;
    Vector3 output = clampedTarget + (change + temp) * exp;

    // Never overshoot the target.
    if (Dot(target - current, output - target) > 0.0f) {
        output = target;
        currentVelocity = zero;
    }
    return output;
}

}  // namespace engine
