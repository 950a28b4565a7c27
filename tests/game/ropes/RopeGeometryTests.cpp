#include <gtest/gtest.h>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Vector2.h"
#include "game/ropes/RopeGeometry.h"

using engine::AnimationCurve;
using engine::Vector2;

namespace {

struct CountCase {
    float distance;
    int addNodePoint;
    int links;
};

class RopeGeometryLinkCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(RopeGeometryLinkCount, IsCeilOfDistancePlusExtra) {
    const CountCase c = GetParam();
    EXPECT_EQ(RopeGeometry::LinkCount3D(c.distance, c.addNodePoint), c.links);
}

INSTANTIATE_TEST_SUITE_P(Rope, RopeGeometryLinkCount,
                         ::testing::Values(CountCase{3.2f, 0, 4}, CountCase{3.0f, 0, 3}, CountCase{3.0f, 2, 5},
                                           CountCase{0.4f, 0, 1},
                                           // A negative extra that would leave no link keeps one.
                                           CountCase{2.0f, -5, 1}, CountCase{0.0f, 0, 1}));

}  // namespace

TEST(RopeGeometry, FourLinksAtQuarterRatesFromTheHook) {
    const Vector2 body{0.0f, 0.0f};
    const Vector2 hook{0.0f, 3.2f};
    const int n = RopeGeometry::LinkCount3D((hook - body).magnitude(), 0);
    ASSERT_EQ(n, 4);
    const float expectedRates[] = {1.0f, 0.75f, 0.5f, 0.25f};
    for (int k = 0; k < n; ++k) {
        const float rate = RopeGeometry::LinkRate(k, n);
        EXPECT_FLOAT_EQ(rate, expectedRates[k]);
        const Vector2 p = RopeGeometry::LinkPosition(rate, body, hook, 0.0f);
        EXPECT_NEAR(p.y, 3.2f * expectedRates[k], 1e-5f);
        EXPECT_FLOAT_EQ(p.x, 0.0f);
    }
    // The loop ends before k/N reaches 1: the body end carries no link.
    EXPECT_FLOAT_EQ(RopeGeometry::LinkRate(n, n), 0.0f);
}

TEST(RopeGeometry, BowBulgesBelowTheChord) {
    // Body directly below the hook: the +90 degree branch bows to the left.
    const Vector2 below = RopeGeometry::LinkPosition(0.5f, {0.0f, -4.0f}, {0.0f, 0.0f}, 2.0f);
    EXPECT_LT(below.x, -0.5f);
    // Body to the left of the hook (start.x < end.x): -90 turns the chord
    // direction clockwise, so the bow hangs below the chord.
    const Vector2 left = RopeGeometry::LinkPosition(0.5f, {-4.0f, 0.0f}, {4.0f, 0.0f}, 2.0f);
    EXPECT_NEAR(left.x, 0.0f, 1e-5f);
    EXPECT_NEAR(left.y, -1.0f, 1e-5f);  // half the control point's offset at t = 0.5
    // Body to the right: +90 turns counter-clockwise from the chord pointing
    // left, which again points down.
    const Vector2 right = RopeGeometry::LinkPosition(0.5f, {4.0f, 0.0f}, {-4.0f, 0.0f}, -2.0f);
    EXPECT_NEAR(right.y, -1.0f, 1e-5f);
    // The ends of the bow are the ends of the chord.
    const Vector2 atHook = RopeGeometry::LinkPosition(1.0f, {-4.0f, 0.0f}, {4.0f, 0.0f}, 2.0f);
    EXPECT_NEAR(atHook.x, 4.0f, 1e-5f);
    EXPECT_NEAR(atHook.y, 0.0f, 1e-5f);
}

TEST(RopeGeometry, BezierAtZeroDepthIsTheStraightLine) {
    const Vector2 p = RopeGeometry::BezierLinkPosition(0.25f, {0.0f, 0.0f}, {8.0f, 4.0f}, 0.0f);
    EXPECT_NEAR(p.x, 2.0f, 1e-5f);
    EXPECT_NEAR(p.y, 1.0f, 1e-5f);
}

TEST(RopeGeometry, HingeLimitsFollowTheCurve) {
    const auto free = RopeGeometry::HingeLimits(AnimationCurve::Constant(0.0f, 1.0f, 0.0f), 2, 4);
    EXPECT_FLOAT_EQ(free.min, -180.0f);
    EXPECT_FLOAT_EQ(free.max, 180.0f);
    const auto stiff = RopeGeometry::HingeLimits(AnimationCurve::Constant(0.0f, 1.0f, 1.0f), 0, 4);
    EXPECT_FLOAT_EQ(stiff.min, -5.0f);
    EXPECT_FLOAT_EQ(stiff.max, 5.0f);

    // A linear 0 -> 1 ramp: index i of C uses t = i / C, so the last link of
    // four sits at 0.75, never at 1.
    const AnimationCurve ramp = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    const auto first = RopeGeometry::HingeLimits(ramp, 0, 4);
    EXPECT_FLOAT_EQ(first.max, 180.0f);
    const auto last = RopeGeometry::HingeLimits(ramp, 3, 4);
    EXPECT_NEAR(last.max, 180.0f + (5.0f - 180.0f) * 0.75f, 1e-3f);
    EXPECT_NEAR(last.min, -180.0f + (-5.0f + 180.0f) * 0.75f, 1e-3f);
}

TEST(RopeGeometry, FlatRopeSegmentCounts) {
    // Rubber: N + 1 links.
    EXPECT_EQ(RopeGeometry::RubberSegments(3.9f) + 1, 11);
    EXPECT_EQ(RopeGeometry::RubberSegments(5.0f) + 1, 13);  // Lerp gives 12.5, whole part 12
    EXPECT_EQ(RopeGeometry::RubberSegments(5.99f), 14);
    EXPECT_EQ(RopeGeometry::RubberSegments(6.0f) + 1, 21);  // jumps from 15 to 20
    // Straight: N + 1 points.
    EXPECT_EQ(RopeGeometry::StraightSegments(4.4f) + 1, 6);
    EXPECT_EQ(RopeGeometry::StraightSegments(8.0f) + 1, 9);
}
