/*
 * Computes angles, powers, curve points and segment crossings from plain values, and tests for
 * ground with physics rays. Both Bézier methods share one template and differ only in vector type
 * and scratch list. The other methods keep no state between calls.
 */
#include "framework/math/TavrinMath.h"

#include <cmath>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Mathf.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Physics.h"

using engine::Vector2;
using engine::Vector3;

// The result lies between -180 and 180, measured from the x axis: (0, 1) gives 90 and (0, -1)
// gives -90.
float TavrinMath::VecToDeg(const Vector2& v) { return std::atan2(v.y, v.x) * 57.29578f; }

Vector2 TavrinMath::DegToVec(float deg) {
    const float r = deg * 0.017453292f;
    return {std::cos(r), std::sin(r)};
}

float TavrinMath::Deg2Rad(float deg) { return deg * 0.017453292f; }

float TavrinMath::Pow(float a, int n) {
    float result = 1.0f;
    // Multiplies by the absolute power and inverts at the end: a = 2, n = -3 builds 8 and returns
    // 0.125. A power of 0 skips the loop and gives 1, even for a = 0.
    const int count = n < 0 ? -n : n;
    for (int i = 0; i < count; ++i) result *= a;
    return n < 0 ? 1.0f / result : result;
}

int TavrinMath::GetSign(float a, float b) {
    if (a == b) return 0;
    return a < b ? -1 : 1;
}

bool TavrinMath::IsLand(const Vector3& pos, float radius) {
    const uint32_t blockMask = engine::LayerMask::GetMask({"Block"});
    const float length = radius + 0.1f;
    const Vector3 side = Vector3::right * 0.1f;
    // With rays on both sides, a pos whose one side hangs over a block's edge doesn't count as
    // standing.
    if (!engine::Physics::Raycast(pos + side, Vector3::down, length, blockMask)) return false;
    return engine::Physics::Raycast(pos - side, Vector3::down, length, blockMask);
}

Vector3 TavrinMath::GetParabolaPos(float v0, float deg, float x, const Vector3& forward) {
    const float g = std::fabs(engine::Physics::gravity().y) - 0.1f;
    const float r = deg * 0.017453292f;
    // The drop is g·x² / (2·v0²·cos²), with 2·cos² written as cos(2r) + 1. With g = 9.71, v0 = 10,
    // deg = 45 and x = 5 the height is 5 - 2.43 = 2.57. v0 must not be 0.
    const float height = std::tan(r) * x - g * x * x / (v0 * v0 * (std::cos(2.0f * r) + 1.0f));
    // This is an offset from the throwing point, so the caller adds the start position.
    return forward * x + Vector3::up * height;
}

Vector3 TavrinMath::CalcSpline(const Vector3& p1, const Vector3& p2, const Vector3& v1, const Vector3& v2, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    // The row (t³, t², t, 1) times the Hermite basis matrix.
    const float c1 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float c2 = -2.0f * t3 + 3.0f * t2;
    const float c3 = t3 - 2.0f * t2 + t;
    const float c4 = t3 - t2;
    // At t = 0.5 the weights are 0.5, 0.5, 0.125 and -0.125. t isn't clamped, so values outside 0
    // to 1 run past the ends.
    return p1 * c1 + p2 * c2 + v1 * c3 + v2 * c4;
}

namespace {

template <class V>
std::optional<V> Bezier(std::span<const V> points, float rate, std::vector<V>& work) {
    if (points.size() < 2) return std::nullopt;
    work.assign(points.begin(), points.end());
    // Each round blends neighbours in place and leaves one point fewer. Going upwards matters,
    // since work[i + 1] must still hold the previous round's value. For 0, 2, 4 at rate 0.5 the
    // rounds give 1, 3 and then 2.
    for (size_t n = work.size(); n > 1; --n)
        for (size_t i = 0; i + 1 < n; ++i) work[i] = V::Lerp(work[i], work[i + 1], rate);
    return work[0];
}

}  // namespace

std::optional<Vector3> TavrinMath::CalcBezierPos(std::span<const Vector3> points, float rate) {
    // Rope building calls this per link; the scratch list keeps it from allocating.
    static std::vector<Vector3> work;
    return Bezier(points, rate, work);
}

std::optional<Vector2> TavrinMath::CalcBezierPos2(std::span<const Vector2> points, float rate) {
    static std::vector<Vector2> work;
    return Bezier(points, rate, work);
}

bool TavrinMath::IsCross(const Vector2& p1s, const Vector2& p1e, const Vector2& p2s, const Vector2& p2e,
                         float& rate) {
    rate = 0.0f;
    const Vector2 d1 = p1e - p1s;
    const Vector2 d2 = p2e - p2s;
    const float den = d1.x * d2.y - d1.y * d2.x;
    // Parallel segments, overlapping ones included, and segments of zero length count as not
    // crossing. This also keeps d2's length above 0 for the division below.
    if (den == 0.0f) return false;
    // s is the position along segment 2 and u the one along segment 1; both must lie in 0 to 1.
    // For (0, 0)-(4, 0) and (2, -1)-(2, 3), den is 16, s is 0.25 and u is 0.5, so rate becomes
    // 0.25.
    const float s = (d1.y * (p2s.x - p1s.x) - d1.x * (p2s.y - p1s.y)) / den;
    if (s < 0.0f || s > 1.0f) return false;
    const float u = ((p2s.x - p1s.x) * d2.y - (p2s.y - p1s.y) * d2.x) / den;
    if (u < 0.0f || u > 1.0f) return false;
    const Vector2 point = p1s + d1 * u;
    rate = engine::Mathf::Clamp01((point - p2s).magnitude() / d2.magnitude());
    return true;
}
