/*
 * Holds the Vector4 functions that need a square root or a degenerate-case test, over all four
 * components, w included.
 */
#include "engine/core/Vector4.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

float Vector4::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vector4 Vector4::normalized() const {
    const float mag = magnitude();
    // Too short to have a direction: zero is returned rather than dividing by almost nothing.
    return mag > 1e-5f ? *this / mag : zero;
}

void Vector4::Normalize() { *this = normalized(); }

float Vector4::Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }

Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
    const Vector4 delta = target - current;
    const float sqrDist = delta.sqrMagnitude();
    // Compares squares so that the root is taken only for a real step; the equality test avoids 0
    // / 0.
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + delta / std::sqrt(sqrDist) * maxDistanceDelta;
}

Vector4 Vector4::Project(const Vector4& v, const Vector4& onNormal) {
    const float sqrMag = onNormal.sqrMagnitude();
    if (sqrMag < 1e-15f) return zero;
    // Dividing by the squared length lets onNormal have any length.
    return onNormal * (Dot(v, onNormal) / sqrMag);
}

}  // namespace engine
