/*
 * Checks the pure geometry and number helpers of TavrinMath against values worked out by hand:
 * segment crossing, Bezier and Hermite curves, angles, signs and powers. The crossing cases come
 * from a table run through one parameterised test, the rest are plain tests without shared state.
 * Exact comparison is used where the floats come out exact, a tolerance where rounding may enter.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "framework/math/TavrinMath.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// The rate is how far along the second segment the crossing lies, 0 at p2s and 1 at p2e. Cases
// that do not cross expect 0.
struct CrossCase {
    const char* what;
    Vector2 p1s, p1e, p2s, p2e;
    bool crosses;
    float rate;
};

// In the first case the second segment runs from y -1 to 3 and is met at y 0, so the rate is 1 / 4
// = 0.25; met at y 2 it is 3 / 4. Touching an end point counts as crossing, while overlapping on
// one line does not.
const CrossCase kCrossCases[] = {
    {"plain X", {-1, 0}, {1, 0}, {0, -1}, {0, 3}, true, 0.25f},
    {"crossing near the second's end", {-1, 2}, {1, 2}, {0, -1}, {0, 3}, true, 0.75f},
    {"parallel", {0, 0}, {1, 0}, {0, 1}, {1, 1}, false, 0.0f},
    {"collinear and overlapping", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false, 0.0f},
    {"touching at an end point", {0, 0}, {1, 0}, {1, 0}, {1, 2}, true, 0.0f},
    {"touching the second's far end", {-1, 2}, {1, 2}, {0, 0}, {0, 2}, true, 1.0f},
    {"lines cross beyond the first segment", {2, 0}, {3, 0}, {0, -1}, {0, 1}, false, 0.0f},
    {"lines cross beyond the second segment", {-1, 5}, {1, 5}, {0, -1}, {0, 1}, false, 0.0f},
};

class TavrinMathIsCross : public ::testing::TestWithParam<CrossCase> {};

}  // namespace

TEST_P(TavrinMathIsCross, CrossingAndRateAlongTheSecondSegment) {
    const CrossCase& c = GetParam();
    // A value outside 0 to 1, so a call that left the rate unwritten would fail, also where there
    // is no crossing.
    float rate = -7.0f;
    EXPECT_EQ(TavrinMath::IsCross(c.p1s, c.p1e, c.p2s, c.p2e, rate), c.crosses) << c.what;
    EXPECT_NEAR(rate, c.rate, 1e-6f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, TavrinMathIsCross, ::testing::ValuesIn(kCrossCases));

TEST(TavrinMath, BezierNeedsTwoPointsAndBlendsThem) {
    const std::vector<Vector3> one{{1, 2, 3}};
    EXPECT_FALSE(TavrinMath::CalcBezierPos(one, 0.5f).has_value());
    EXPECT_FALSE(TavrinMath::CalcBezierPos(std::vector<Vector3>{}, 0.5f).has_value());

    const std::vector<Vector3> two{{0, 0, 0}, {4, 8, 0}};
    EXPECT_EQ(TavrinMath::CalcBezierPos(two, 0.25f).value(), Vector3(1, 2, 0));
    EXPECT_EQ(TavrinMath::CalcBezierPos(two, 2.0f).value(), Vector3(4, 8, 0)) << "blends are clamped";

    // Quadratic: B(t) = (1-t)²P0 + 2t(1-t)P1 + t²P2.
    const std::vector<Vector2> three{{0, 0}, {1, 2}, {2, 0}};
    // The weights at 0.5 are 0.25, 0.5 and 0.25, so x is 0.5 + 0.5 = 1 and y is 0.5 x 2 = 1.
    const Vector2 mid = TavrinMath::CalcBezierPos2(three, 0.5f).value();
    EXPECT_FLOAT_EQ(mid.x, 1.0f);
    EXPECT_FLOAT_EQ(mid.y, 1.0f);
}

TEST(TavrinMath, HermiteMeetsItsEndsAndTangents) {
    // Both ends have y 0, so the height of the curve comes from the tangents alone: 0.125 x 6 +
    // 0.125 x 6 = 1.5 in the middle.
    const Vector3 p1{0, 0, 0}, p2{4, 0, 0}, v1{0, 6, 0}, v2{0, -6, 0};
    EXPECT_EQ(TavrinMath::CalcSpline(p1, p2, v1, v2, 0.0f), p1);
    EXPECT_EQ(TavrinMath::CalcSpline(p1, p2, v1, v2, 1.0f), p2);
    // t = 0.5: 0.5 p1 + 0.5 p2 + 0.125 v1 - 0.125 v2.
    const Vector3 mid = TavrinMath::CalcSpline(p1, p2, v1, v2, 0.5f);
    EXPECT_FLOAT_EQ(mid.x, 2.0f);
    EXPECT_FLOAT_EQ(mid.y, 1.5f);
    // The slope at t = 0 is v1: a small step moves along it.
    const Vector3 early = TavrinMath::CalcSpline(p1, p2, v1, v2, 1e-3f);
    // Here y works out to 6t - 6t², so y / t is 5.994 at this step; the tolerance has to cover
    // that 0.006.
    EXPECT_NEAR(early.y / 1e-3f, 6.0f, 0.02f);
}

TEST(TavrinMath, AnglesSignsAndPowers) {
    EXPECT_NEAR(TavrinMath::VecToDeg({0, 1}), 90.0f, 1e-4f);
    EXPECT_NEAR(TavrinMath::VecToDeg({-1, 0}), 180.0f, 1e-4f);
    // Angles below the x axis come back negative, -45 and not 315.
    EXPECT_NEAR(TavrinMath::VecToDeg({1, -1}), -45.0f, 1e-4f);
    // 120 degrees lies left of the y axis, where an arctangent of y / x alone would answer -60, so
    // the round trip also checks the quadrant.
    const Vector2 v = TavrinMath::DegToVec(120.0f);
    EXPECT_NEAR(TavrinMath::VecToDeg(v), 120.0f, 1e-3f);
    EXPECT_NEAR(v.magnitude(), 1.0f, 1e-6f);

    // The answer is the sign of the first argument minus the second.
    EXPECT_EQ(TavrinMath::GetSign(2, 2), 0);
    EXPECT_EQ(TavrinMath::GetSign(1, 2), -1);
    EXPECT_EQ(TavrinMath::GetSign(3, 2), 1);

    EXPECT_EQ(TavrinMath::Pow(2.0f, 10), 1024.0f);
    EXPECT_EQ(TavrinMath::Pow(5.0f, 0), 1.0f);
    // A negative exponent gives the reciprocal, 1 / (2 x 2).
    EXPECT_EQ(TavrinMath::Pow(2.0f, -2), 0.25f);
}
