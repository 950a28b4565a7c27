/*
 * Computes link counts, positions and hinge limits from plain numbers, keeping no state between
 * calls. Rates run from the body at 0 to the hook at 1, while link indices run the other way, from
 * the hook down.
 */
#include "game/ropes/RopeGeometry.h"

#include <array>
#include <cmath>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "framework/math/TavrinMath.h"

using engine::Mathf;
using engine::Vector2;

int RopeGeometry::LinkCount3D(float distance, int addNodePoint) {
    const int n = addNodePoint + static_cast<int>(std::ceil(distance));
    return n < 1 ? 1 : n;
}

float RopeGeometry::LinkRate(int k, int n) {
    if (n <= 0) return 1.0f;
    return 1.0f - Mathf::Clamp01(static_cast<float>(k) / static_cast<float>(n));
}

namespace {

// The turn depends on which end lies further left, so the offset points down either way: (0,0) to
// (4,0) with depth 1 turns by -90 and gives (2,-1), as does the reverse with +90. The curve itself
// sinks only half as far, to (2,-0.5).
Vector2 ControlPoint(const Vector2& start, const Vector2& end, float depth) {
    const Vector2 mid = (start + end) / 2.0f;
    const float angle = start.x < end.x ? -90.0f : 90.0f;
    const Vector2 dir = (end - start).normalized();
    const engine::Vector3 turned = engine::Quaternion::AngleAxis(angle, engine::Vector3::forward) *
                                   engine::Vector3(dir.x, dir.y, 0.0f);
    return mid + Vector2(turned.x, turned.y) * std::fabs(depth);
}

}  // namespace

Vector2 RopeGeometry::BezierLinkPosition(float rate, const Vector2& start, const Vector2& end, float depth) {
    const std::array<Vector2, 3> points{start, ControlPoint(start, end, depth), end};
    return TavrinMath::CalcBezierPos2(points, rate).value_or(start);
}

Vector2 RopeGeometry::LinkPosition(float rate, const Vector2& start, const Vector2& end, float depth) {
    // At depth 0 the control point is the midpoint and the Bezier reduces to this straight blend.
    if (depth == 0.0f) return Vector2::Lerp(start, end, rate);
    return BezierLinkPosition(rate, start, end, depth);
}

RopeGeometry::Limits RopeGeometry::HingeLimits(const engine::AnimationCurve& curve, int index, int count) {
    const float t = count > 0 ? Mathf::Clamp01(static_cast<float>(index) / static_cast<float>(count)) : 0.0f;
    const float v = curve.Evaluate(t);
    // A curve value of 0.5 gives limits of -92.5 and 92.5 degrees.
    return {Mathf::Lerp(-180.0f, -5.0f, v), Mathf::Lerp(180.0f, 5.0f, v)};
}

int RopeGeometry::RubberSegments(float distance) {
    if (distance < 4.0f) return 10;
    // Distance 5 blends to 12.5 and is cut to 12; just under 6 gives 14, so the count then jumps
    // to 20.
    if (distance < 6.0f) return static_cast<int>(Mathf::Lerp(10.0f, 15.0f, (distance - 4.0f) * 0.5f));
    return 20;
}

int RopeGeometry::StraightSegments(float distance) { return distance < 4.5f ? 5 : 8; }
