#pragma once
// Angle conversions, the standing test of the ball judgement, Hermite and
// Bézier evaluation for rope building, a throw curve and the 2D segment
// crossing test for rope cutting. Angles are degrees.

#include <optional>
#include <span>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

class TavrinMath {
public:
    static float VecToDeg(const engine::Vector2& v);
    static engine::Vector2 DegToVec(float deg);
    static float Deg2Rad(float deg);
    // a to the whole power n; negative n gives the reciprocal.
    static float Pow(float a, int n);
    // 0 if a = b, -1 if a < b, else 1.
    static int GetSign(float a, float b);

    // Standing on a block: two rays straight down against the layer "Block",
    // radius + 0.1 long, from 0.1 either side of pos along the world right
    // axis; both must hit (the second is cast only when the first hit).
    static bool IsLand(const engine::Vector3& pos, float radius);

    // Cubic Hermite curve from p1 to p2 with end tangents v1 and v2.
    static engine::Vector3 CalcSpline(const engine::Vector3& p1, const engine::Vector3& p2, const engine::Vector3& v1,
                                      const engine::Vector3& v2, float t);
    // De Casteljau with clamped blends; empty for fewer than two points.
    static std::optional<engine::Vector3> CalcBezierPos(std::span<const engine::Vector3> points, float rate);
    static std::optional<engine::Vector2> CalcBezierPos2(std::span<const engine::Vector2> points, float rate);

    // A point of the throw at speed v0 and elevation deg, x along forward,
    // under the physics gravity less 0.1.
    static engine::Vector3 GetParabolaPos(float v0, float deg, float x, const engine::Vector3& forward);

    // Whether segments 1 and 2 cross (touching ends count); rate is where
    // along segment 2, as a fraction from its start, and 0 when they don't.
    static bool IsCross(const engine::Vector2& p1s, const engine::Vector2& p1e, const engine::Vector2& p2s,
                        const engine::Vector2& p2e, float& rate);
};
