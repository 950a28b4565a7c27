/*
 * Implements the Vector2 operations that need a square root, trigonometry or Vector3. Comparisons
 * use squared lengths where possible, so a root is taken only when its result is needed. Near-zero
 * vectors are caught before a division or an angle is worked out.
 */
#include "engine/core/Vector2.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Vector3.h"

namespace engine {

namespace {
constexpr float kNormalizeEpsilon = 1e-5f;
}

Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

float Vector2::magnitude() const { return std::sqrt(x * x + y * y); }

Vector2 Vector2::normalized() const {
    const float mag = magnitude();
    return mag > kNormalizeEpsilon ? *this / mag : zero;
}

void Vector2::Normalize() { *this = normalized(); }

float Vector2::Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    const Vector2 delta = target - current;
    const float sqrDist = delta.sqrMagnitude();
    // The zero test prevents a division by zero below. From (0, 0) to (3, 4) with a step of 2, 25
    // > 4, so the result is (1.2, 1.6). A negative step moves away from the target.
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + delta / std::sqrt(sqrDist) * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
    const float sqrMag = v.sqrMagnitude();
    // (6, 8) limited to 5 becomes (3, 4); the direction is kept.
    if (sqrMag > maxLength * maxLength) return v / std::sqrt(sqrMag) * maxLength;
    return v;
}

float Vector2::Angle(const Vector2& from, const Vector2& to) { return std::fabs(SignedAngle(from, to)); }

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    if (from.sqrMagnitude() < 1e-15f || to.sqrMagnitude() < 1e-15f) return 0.0f;
    // atan2 keeps precision for nearly parallel vectors, where acos of a dot does not.
    const float cross = from.x * to.y - from.y * to.x;
    // From (1, 0) to (0, 1) cross is 1 and the dot 0, giving 90; swapped, -90.
    return std::atan2(cross, Dot(from, to)) * Mathf::Rad2Deg;
}

Vector2 Vector2::Project(const Vector2& v, const Vector2& onNormal) {
    const float sqrMag = onNormal.sqrMagnitude();
    if (sqrMag < 1e-15f) return zero;
    // Dividing by the squared length means onNormal need not be a unit vector.
    return onNormal * (Dot(v, onNormal) / sqrMag);
}

Vector2 Vector2::Reflect(const Vector2& inDirection, const Vector2& normal) {
    // Holds for a unit normal: (1, -1) against (0, 1) gives (1, 1).
    return inDirection - normal * (2.0f * Dot(normal, inDirection));
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e^-x without calling exp: x = 0.4 gives about 0.670.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    // The speed limit applies to the vector, not per axis.
    Vector2 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const Vector2 clampedTarget = current - change;

    const Vector2 temp = (currentVelocity + change * omega) * deltaTime;
    currentVelocity = (currentVelocity - temp * omega) * exp;
    Vector2 output = clampedTarget + (change + temp) * exp;

    // Never overshoot the target.
    if (Dot(target - current, output - target) > 0.0f) {
        output = target;
        currentVelocity = zero;
    }
    return output;
}

}  // namespace engine
