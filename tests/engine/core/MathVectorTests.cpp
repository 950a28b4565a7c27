/*
 * Covers the vector types of two, three and four dimensions: constants, arithmetic, angles,
 * projection and movement towards a target. Equality on vectors is exact, so == is used where the
 * float result has no rounding and Near where it has. The tests also fix what happens at the
 * edges, such as zero vectors, opposite directions and factors outside 0 to 1, and the axis and
 * sign conventions that rotations rely on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {

std::string Str(const Vector3& v) {
    std::ostringstream s;
    s.precision(9);
    s << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return s.str();
}

std::string Str(const Vector2& v) {
    std::ostringstream s;
    s.precision(9);
    s << "(" << v.x << ", " << v.y << ")";
    return s.str();
}

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tol = 1e-5f) {
    // Written with <= so that a NaN component fails: every comparison with NaN is false.
    if (std::fabs(actual.x - expected.x) <= tol && std::fabs(actual.y - expected.y) <= tol &&
        std::fabs(actual.z - expected.z) <= tol) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << Str(actual) << " is not within " << tol << " of " << Str(expected);
}

::testing::AssertionResult Near(const Vector2& actual, const Vector2& expected, float tol = 1e-5f) {
    if (std::fabs(actual.x - expected.x) <= tol && std::fabs(actual.y - expected.y) <= tol) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << Str(actual) << " is not within " << tol << " of " << Str(expected);
}

// The constants and the basic operations are usable at compile time.
static_assert(Vector3::Cross(Vector3::right, Vector3::up) == Vector3::forward);
// Exact equality is fine here because small whole numbers have no rounding. If one of these
// operations stopped being constexpr, the build would fail before a test could run.
static_assert(Vector3::right + Vector3::up * 2.0f == Vector3(1, 2, 0));
// Negating left gives (1, -0), and -0 compares equal to 0.
static_assert(-Vector2::left == Vector2::right);
static_assert(Vector3(Vector2(1, 2), 3) == Vector3(1, 2, 3));

}  // namespace

TEST(MathVector3, AxesAndCrossFollowTheOrdinaryFormula) {
    EXPECT_EQ(Vector3::right, Vector3(1, 0, 0));
    EXPECT_EQ(Vector3::up, Vector3(0, 1, 0));
    EXPECT_EQ(Vector3::forward, Vector3(0, 0, 1));
    EXPECT_EQ(Vector3::back, -Vector3::forward);
    EXPECT_EQ(Vector3::left, -Vector3::right);
    EXPECT_EQ(Vector3::down, -Vector3::up);

    struct Case { Vector3 a, b, expected; };
    // The first four rows give the handedness, and swapping the operands flips the sign. The fifth
    // writes out the formula and comes to (-3, 6, -3). Parallel vectors give zero.
    const Case cases[] = {
        {Vector3::right, Vector3::up, Vector3::forward},
        {Vector3::up, Vector3::right, Vector3::back},
        {Vector3::up, Vector3::forward, Vector3::right},
        {Vector3::forward, Vector3::right, Vector3::up},
        {{1, 2, 3}, {4, 5, 6}, {2 * 6 - 3 * 5, 3 * 4 - 1 * 6, 1 * 5 - 2 * 4}},
        {{2, 0, 0}, {4, 0, 0}, Vector3::zero},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Vector3::Cross(c.a, c.b), c.expected) << Str(c.a) << " x " << Str(c.b);
    }
}

TEST(MathVector3, EqualityIsExact) {
    const Vector3 a(1, 0, 0);
    EXPECT_TRUE(a == Vector3::right);
    // nextafter yields the closest different float, so this fails if == gains any tolerance. The
    // 1e-30 below does the same near zero.
    EXPECT_TRUE(a != Vector3(std::nextafter(1.0f, 2.0f), 0, 0));
    EXPECT_FALSE(a == Vector3(1, 0, 1e-30f));
    EXPECT_TRUE(Vector2(1, 2) != Vector2(1, std::nextafter(2.0f, 0.0f)));
    EXPECT_TRUE(Vector4(1, 2, 3, 4) != Vector4(1, 2, 3, std::nextafter(4.0f, 0.0f)));
}

TEST(MathVector3, ArithmeticIndexAndScale) {
    Vector3 v(1, 2, 3);
    EXPECT_EQ(v + Vector3(1, 1, 1), Vector3(2, 3, 4));
    EXPECT_EQ(v - Vector3(1, 1, 1), Vector3(0, 1, 2));
    EXPECT_EQ(-v, Vector3(-1, -2, -3));
    EXPECT_EQ(v * 2.0f, Vector3(2, 4, 6));
    EXPECT_EQ(2.0f * v, Vector3(2, 4, 6));
    EXPECT_EQ(v / 2.0f, Vector3(0.5f, 1, 1.5f));
    EXPECT_EQ(Vector3::Scale(v, Vector3(2, 3, 4)), Vector3(2, 6, 12));
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v[1], 2.0f);
    EXPECT_EQ(v[2], 3.0f);
    v[1] = 7.0f;
    EXPECT_EQ(v.y, 7.0f);
    // The member form changes v in place, unlike the static one above. v was (1, 7, 3) after the
    // write through the index.
    v.Scale(Vector3(2, 2, 2));
    EXPECT_EQ(v, Vector3(2, 14, 6));
    // Each compound operator builds on the last: (3, 15, 7), then (3, 5, 7), then (6, 10, 14),
    // then (1.5, 2.5, 3.5).
    v += Vector3::one;
    v -= Vector3(0, 10, 0);
    v *= 2.0f;
    v /= 4.0f;
    EXPECT_EQ(v, Vector3(1.5f, 2.5f, 3.5f));
    // Each component is chosen on its own, so the result need not equal either input.
    EXPECT_EQ(Vector3::Min({1, 5, -2}, {3, -1, 0}), Vector3(1, -1, -2));
    EXPECT_EQ(Vector3::Max({1, 5, -2}, {3, -1, 0}), Vector3(3, 5, 0));
}

TEST(MathVector3, NormalizeGivesUnitLengthOrZeroBelowThreshold) {
    EXPECT_TRUE(Near(Vector3(3, 4, 0).normalized(), {0.6f, 0.8f, 0}));
    EXPECT_FLOAT_EQ(Vector3(3, 4, 12).magnitude(), 13.0f);
    EXPECT_FLOAT_EQ(Vector3(3, 4, 12).sqrMagnitude(), 169.0f);
    // Very short vectors become zero, because their direction is mostly rounding noise. The second
    // one has length 0.00000707 and still counts as zero, while 0.00002 below is long enough, so
    // the limit lies between them.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero);
    EXPECT_EQ(Vector3(5e-6f, 5e-6f, 0).normalized(), Vector3::zero);
    EXPECT_TRUE(Near(Vector3(2e-5f, 0, 0).normalized(), Vector3::right));
    EXPECT_EQ(Vector3::zero.normalized(), Vector3::zero);
    Vector3 v(0, -8, 0);
    v.Normalize();
    EXPECT_EQ(v, Vector3::down);
    EXPECT_EQ(Vector3::Normalize({0, 0, 0.5f}), Vector3::forward);
    EXPECT_EQ(Vector2(1e-6f, 0).normalized(), Vector2::zero);
    EXPECT_TRUE(Near(Vector2(-3, 4).normalized(), {-0.6f, 0.8f}));
    EXPECT_EQ(Vector4(0, 0, 0, 1e-6f).normalized(), Vector4::zero);
    // The length is sqrt(4) = 2, so each component is halved.
    EXPECT_FLOAT_EQ(Vector4(1, 1, 1, 1).normalized().x, 0.5f);
}

TEST(MathVector3, LerpClampsAndLerpUnclampedDoesNot) {
    const Vector3 a(0, 10, -2), b(10, 20, 2);
    struct Case { float t; Vector3 clamped, unclamped; };
    // For t = 3 the unclamped result is a + 3 * (10, 10, 4) = (30, 40, 10), and for t = -1 it is a
    // - (10, 10, 4) = (-10, 0, -6). The clamped column stays at an end point in both cases.
    const Case cases[] = {
        {-1.0f, a, {-10, 0, -6}},
        {0.0f, a, a},
        {0.25f, {2.5f, 12.5f, -1}, {2.5f, 12.5f, -1}},
        {1.0f, b, b},
        {3.0f, b, {30, 40, 10}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Vector3::Lerp(a, b, c.t), c.clamped)) << "t=" << c.t;
        EXPECT_TRUE(Near(Vector3::LerpUnclamped(a, b, c.t), c.unclamped)) << "t=" << c.t;
        // The same table serves the other dimensions: xy() drops z for Vector2, and Vector4
        // carries a constant w that the comparison leaves out.
        EXPECT_TRUE(Near(Vector2::Lerp(a.xy(), b.xy(), c.t), c.clamped.xy())) << "t=" << c.t;
        const Vector4 l4 = Vector4::Lerp(Vector4(a, 1), Vector4(b, 1), c.t);
        EXPECT_TRUE(Near(l4.xyz(), c.clamped)) << "t=" << c.t;
    }
}

TEST(MathVector3, AngleIsUnsignedDegreesAndPreciseForSmallAngles) {
    struct Case { Vector3 from, to; float degrees; };
    // The order of the arguments doesn't matter and lengths are ignored. A zero vector has no
    // direction, so its angle is defined as 0. The last row is 0.0001 radians in degrees.
    const Case cases[] = {
        {Vector3::right, Vector3::up, 90},
        {Vector3::up, Vector3::right, 90},
        {Vector3::right, Vector3::left, 180},
        {Vector3::right, {1, 1, 0}, 45},
        {{2, 0, 0}, {0, 0, -7}, 90},
        {{1, 1, 1}, {1, 1, 1}, 0},
        {Vector3::zero, Vector3::up, 0},
        // acos of a dot would give 0 here.
        {Vector3::right, {1, 1e-4f, 0}, 0.0057295779f},
    };
    // The tolerance is about 0.009 at 90 degrees but only 0.0001 for the smallest angle, so an
    // answer of 0 in place of 0.0057 would fail.
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.degrees, 1e-4f * (1.0f + c.degrees))
            << Str(c.from) << " to " << Str(c.to);
    }
}

TEST(MathVector3, SignedAngleTakesItsSignFromTheAxis) {
    // Turning forward to right is a positive turn about up (AngleAxis(90, up) * forward = right).
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f, 1e-4f);
    // Swapping the two vectors flips the sign, and so does reversing the axis. The next line does
    // both and is back at +90.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::right, Vector3::forward, Vector3::up), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::right, Vector3::forward, Vector3::down), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::right, Vector3::up, Vector3::forward), 90.0f, 1e-4f);
}

TEST(MathVector2, SignedAngleIsCounterClockwisePositive) {
    struct Case { Vector2 from, to; float degrees; };
    // Left to down is again a quarter turn counter-clockwise, so it is positive. A half turn could
    // carry either sign and is defined as +180.
    const Case cases[] = {
        {Vector2::right, Vector2::up, 90},
        {Vector2::up, Vector2::right, -90},
        {Vector2::right, {1, -1}, -45},
        {Vector2::left, Vector2::down, 90},
        {Vector2::right, Vector2::left, 180},
        {Vector2::right, Vector2::zero, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector2::SignedAngle(c.from, c.to), c.degrees, 1e-4f) << Str(c.from) << " to " << Str(c.to);
        // The unsigned angle must be the size of the signed one, which ties the two methods
        // together.
        EXPECT_NEAR(Vector2::Angle(c.from, c.to), std::fabs(c.degrees), 1e-4f);
    }
    EXPECT_EQ(Vector2::Perpendicular(Vector2::right), Vector2::up);
}

TEST(MathVector3, ProjectProjectOnPlaneAndReflect) {
    // The dot product is 8 and the squared length of the target 4, so the result is 2 * (0, 2, 0)
    // = (0, 4, 0). The target doesn't have to be a unit vector.
    EXPECT_TRUE(Near(Vector3::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0}));
    EXPECT_TRUE(Near(Vector3::Project({1, 1, 0}, {1, 1, 1}), {2.0f / 3, 2.0f / 3, 2.0f / 3}));
    // There is no direction to project on, so the result is zero and not a division by 0.
    EXPECT_EQ(Vector3::Project({3, 4, 5}, Vector3::zero), Vector3::zero);
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane({3, 4, 5}, {0, 5, 0}), {3, 0, 5}));
    // Reflection is v - 2 * dot(v, n) * n. With a dot product of -1 this adds (0, 2, 0) and turns
    // the y component round.
    EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::up), {1, 1, 0}));
    // The normal points the opposite way to v here, and the mirrored result is the same for n and
    // -n.
    EXPECT_TRUE(Near(Vector3::Reflect({0, 0, 2}, Vector3::back), {0, 0, -2}));
    EXPECT_TRUE(Near(Vector2::Reflect({1, -2}, Vector2::up), {1, 2}));
    EXPECT_TRUE(Near(Vector2::Project({3, 4}, {2, 0}), {3, 0}));
    EXPECT_TRUE(Near(Vector4::Project({3, 4, 5, 6}, {0, 0, 0, 3}).xyz(), Vector3::zero));
}

TEST(MathVector3, MoveTowardsAndClampMagnitude) {
    // The third argument is a distance, not a fraction as in Lerp. The step of 2.5 below is half
    // of the length 5, which gives (1.5, 2, 0).
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero, {10, 0, 0}, 3), {3, 0, 0}));
    // A step longer than the way left lands exactly on the target, so callers can test for arrival
    // with ==. The case after it starts at the target, where dividing by the distance would fail.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, {10, 0, 0}, 30), Vector3(10, 0, 0));
    EXPECT_EQ(Vector3::MoveTowards({1, 2, 3}, {1, 2, 3}, 1), Vector3(1, 2, 3));
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero, {3, 4, 0}, 2.5f), {1.5f, 2, 0}));
    EXPECT_TRUE(Near(Vector2::MoveTowards(Vector2::zero, {0, -10}, 4), {0, -4}));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({3, 4, 0}, 1), {0.6f, 0.8f, 0}));
    // A vector already within the limit comes back unchanged, with no rounding from a rescale.
    EXPECT_EQ(Vector3::ClampMagnitude({3, 4, 0}, 10), Vector3(3, 4, 0));
    EXPECT_TRUE(Near(Vector2::ClampMagnitude({0, 5}, 2), {0, 2}));
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {4, 5, 1}), 5.0f);
    EXPECT_FLOAT_EQ(Vector2::Distance({1, 1}, {4, 5}), 5.0f);
}

TEST(MathVector3, SlerpTurnsTheDirectionAndInterpolatesTheLength) {
    // A length of 2 at 45 degrees has components 2 * 0.7071 = sqrt(2).
    const float h = std::sqrt(2.0f);
    // Half way from right (length 1) to forward * 3: 45 degrees between, length 2.
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::right, Vector3::forward * 3.0f, 0.5f), {h, 0, h}));
    // A third of 90 degrees is 30, so this is (cos 30, sin 30). A straight line would give (0.667,
    // 0.333).
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::right, Vector3::up, 1.0f / 3.0f), {0.8660254f, 0.5f, 0}));
    // t is clamped.
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::right, Vector3::up * 2.0f, 4.0f), {0, 2, 0}));
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::right, Vector3::up * 2.0f, -1.0f), Vector3::right));
    EXPECT_TRUE(Near(Vector3::SlerpUnclamped(Vector3::right, Vector3::up, 2.0f), Vector3::left));
    // Opposite directions still give a unit-length vector perpendicular to both.
    const Vector3 mid = Vector3::Slerp(Vector3::right, Vector3::left, 0.5f);
    // Infinitely many planes contain two opposite vectors, so the test fixes the length and the
    // right angle to x but not which perpendicular is chosen.
    EXPECT_NEAR(mid.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(mid.x, 0.0f, 1e-5f);
    // A zero end falls back to a straight line.
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::zero, {0, 4, 0}, 0.25f), {0, 1, 0}));
    // Parallel vectors keep the direction.
    EXPECT_TRUE(Near(Vector3::Slerp({0, 0, 1}, {0, 0, 5}, 0.5f), {0, 0, 3}));
}

TEST(MathVector3, SmoothDampArrivesWithoutOvershoot) {
    Vector3 pos = Vector3::zero;
    Vector3 velocity = Vector3::zero;
    const Vector3 target(10, -5, 2);
    float lastDistance = Vector3::Distance(pos, target);
    // 600 steps of 1/60 s are 10 seconds, far longer than the smoothing time of 0.3. velocity is
    // both input and output and must be kept between calls, or each step would start from rest.
    for (int i = 0; i < 600; ++i) {
        pos = Vector3::SmoothDamp(pos, target, velocity, 0.3f, 1e30f, 1.0f / 60.0f);
        const float d = Vector3::Distance(pos, target);
        // Passing the target would make the distance grow again. The small allowance covers
        // rounding once the position has settled.
        ASSERT_LE(d, lastDistance + 1e-5f) << "step " << i;
        lastDistance = d;
    }
    EXPECT_TRUE(Near(pos, target, 1e-3f));
    // Arriving is not enough: the speed has to die out too, or the next call would carry the
    // position away.
    EXPECT_LT(velocity.magnitude(), 1e-2f);

    // The speed limit caps how far one second can go.
    Vector2 p2 = Vector2::zero, v2 = Vector2::zero;
    // 60 steps make one second, so a limit of 2 units per second allows about 2 units although the
    // target is 100 away. The lower bound makes sure that it gets close to that speed.
    for (int i = 0; i < 60; ++i) p2 = Vector2::SmoothDamp(p2, {100, 0}, v2, 0.1f, 2.0f, 1.0f / 60.0f);
    EXPECT_LE(p2.x, 2.1f);
    EXPECT_GT(p2.x, 1.5f);
}

TEST(MathVector, ConversionsBetweenDimensions) {
    // Going down drops the last component and going up fills it with 0. For Vector4 this means w =
    // 0 unless it is given, which marks a direction and not a point when a matrix is applied.
    EXPECT_EQ(Vector2(Vector3(1, 2, 3)), Vector2(1, 2));
    EXPECT_EQ(Vector3(Vector2(1, 2)), Vector3(1, 2, 0));
    EXPECT_EQ(Vector3(1, 2, 3).xy(), Vector2(1, 2));
    EXPECT_EQ(Vector4(Vector3(1, 2, 3), 1), Vector4(1, 2, 3, 1));
    EXPECT_EQ(Vector4(Vector3(1, 2, 3)), Vector4(1, 2, 3, 0));
    EXPECT_EQ(Vector4(1, 2, 3, 4).xyz(), Vector3(1, 2, 3));
    EXPECT_EQ(Vector2::one, Vector2(1, 1));
    EXPECT_EQ(Vector4::one, Vector4(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(Vector4::Dot({1, 2, 3, 4}, {1, 1, 1, 1}), 10.0f);
    EXPECT_FLOAT_EQ(Vector2::Dot({1, 2}, {3, 4}), 11.0f);
}
