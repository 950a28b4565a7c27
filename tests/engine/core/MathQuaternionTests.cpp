/*
 * Defines what Quaternion means by a rotation: which way a positive angle turns, in which order
 * Euler angles apply, and how angles are read back. Since q and -q are one rotation, and angles
 * repeat every 360 degrees, results are compared with SameRotation and SameAngles, or by what they
 * do to a vector. Exact equality is kept for the cases with a defined answer, such as zero or
 * identity input. The Euler tests build on each other: the axes first, then the order, then the
 * way back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

std::string Str(const Vector3& v) {
    std::ostringstream s;
    s.precision(9);
    s << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return s.str();
}

// Prints w last, matching the order of the constructor arguments.
std::string Str(const Quaternion& q) {
    std::ostringstream s;
    s.precision(9);
    s << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
    return s.str();
}

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tol = 1e-5f) {
    if (std::fabs(actual.x - expected.x) <= tol && std::fabs(actual.y - expected.y) <= tol &&
        std::fabs(actual.z - expected.z) <= tol) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << Str(actual) << " is not within " << tol << " of " << Str(expected);
}

// q and -q are the same rotation.
::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b, float tol = 1e-5f) {
    // plus is the largest component difference between a and b, minus the largest between a and
    // -b. The smaller one decides, so b = -a gives minus = 0 and passes.
    float plus = 0.0f, minus = 0.0f;
    for (int i = 0; i < 4; ++i) {
        plus = std::fmax(plus, std::fabs(a[i] - b[i]));
        minus = std::fmax(minus, std::fabs(a[i] + b[i]));
    }
    if (std::fmin(plus, minus) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Str(a) << " is not the rotation " << Str(b);
}

// Each angle equal modulo 360.
::testing::AssertionResult SameAngles(const Vector3& actual, const Vector3& expected, float tol = 1e-3f) {
    // DeltaAngle takes the short way round, so 359.9995 and 0 differ by 0.0005 and pass. A plain
    // subtraction would see almost 360.
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(Mathf::DeltaAngle(actual[i], expected[i])) > tol) {
            return ::testing::AssertionFailure() << Str(actual) << " differs from " << Str(expected);
        }
    }
    return ::testing::AssertionSuccess();
}

// Builds the same rotation from three single turns, to check Euler against. In a product the
// rightmost factor acts first, so this is z, then x, then y.
Quaternion ExplicitEuler(float x, float y, float z) {
    return Quaternion::AngleAxis(y, Vector3::up) * Quaternion::AngleAxis(x, Vector3::right) *
           Quaternion::AngleAxis(z, Vector3::forward);
}

}  // namespace

TEST(MathQuaternion, DefaultIsIdentity) {
    EXPECT_EQ(Quaternion(), Quaternion::identity);
    EXPECT_EQ(Quaternion::identity * Vector3(1, 2, 3), Vector3(1, 2, 3));
}

TEST(MathQuaternion, AxisConventions) {
    struct Case { const char* what; Quaternion q; Vector3 v, expected; };
    // Each row turns one axis onto another, which settles the sense of rotation. The axis {0, 5,
    // 0} must act like a unit axis: used unscaled, it would give a quaternion that also stretches
    // the vector. The negative angle about up takes right to forward, the reverse of the yaw rows.
    const Case cases[] = {
        {"pitch 90 turns up to forward", Quaternion::Euler(90, 0, 0), Vector3::up, Vector3::forward},
        {"pitch 90 turns forward to down", Quaternion::Euler(90, 0, 0), Vector3::forward, Vector3::down},
        {"yaw 90 turns forward to right", Quaternion::Euler(0, 90, 0), Vector3::forward, Vector3::right},
        {"yaw 90 turns right to back", Quaternion::Euler(0, 90, 0), Vector3::right, Vector3::back},
        {"roll 90 turns right to up", Quaternion::Euler(0, 0, 90), Vector3::right, Vector3::up},
        {"roll 90 turns up to left", Quaternion::Euler(0, 0, 90), Vector3::up, Vector3::left},
        {"about forward, counter-clockwise for the camera", Quaternion::AngleAxis(90, Vector3::forward),
         Vector3::right, Vector3::up},
        {"minus 90 about up", Quaternion::AngleAxis(-90, Vector3::up), {1, 0, 0}, {0, 0, 1}},
        {"180 about up", Quaternion::AngleAxis(180, Vector3::up), Vector3::forward, Vector3::back},
        {"axis is normalised", Quaternion::AngleAxis(90, {0, 5, 0}), Vector3::forward, Vector3::right},
        {"Euler vector overload", Quaternion::Euler(Vector3(0, 90, 0)), Vector3::forward, Vector3::right},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(c.q * c.v, c.expected)) << c.what;
    }
}

TEST(MathQuaternion, EulerAppliesZThenXThenY) {
    // Each combined case gives a different answer for any other order.
    struct Case { Vector3 euler, v, expected; };
    const Case cases[] = {
        {{90, 90, 0}, Vector3::up, Vector3::right},       // x: up->forward, y: forward->right
        {{90, 90, 0}, Vector3::right, Vector3::back},     // x: right stays, y: right->back
        {{0, 90, 90}, Vector3::right, Vector3::up},       // z: right->up, y: up stays
        {{90, 0, 90}, Vector3::right, Vector3::forward},  // z: right->up, x: up->forward
        {{90, 90, 90}, Vector3::right, Vector3::right},   // z: ->up, x: ->forward, y: ->right
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.v, c.expected)) << "Euler" << Str(c.euler);
    }

    // These include angles beyond a full turn, negative ones and the pole at -90, since Euler has
    // to accept any input and not just the range it reads back.
    const Vector3 triples[] = {{30, 45, 60}, {-20, 170, 95}, {89, -45, 10}, {10, 20, 30},
                               {135, 250, -300}, {0, 0, 0}, {-90, 0, 45}, {360, 720, -360}};
    for (const Vector3& e : triples) {
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), ExplicitEuler(e.x, e.y, e.z))) << "Euler" << Str(e);
    }
}

TEST(MathQuaternion, EulerReadBackIsNormalisedToZeroTo360) {
    struct Case { Vector3 input, expected; };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 0, -45}, {0, 0, 315}},
        {{0, 360, 0}, {0, 0, 0}},
        {{0, 750, 0}, {0, 30, 0}},
        {{10, 380, -370}, {10, 20, 350}},
        {{-30, -60, -90}, {330, 300, 270}},
        {{0, 180, 0}, {0, 180, 0}},
        // Pitch past 90 reads back as the equivalent (180 - x, y + 180, z + 180).
        {{120, 0, 0}, {60, 180, 180}},
        {{120, 30, 40}, {60, 210, 220}},
        // Gimbal lock: at x = 90 only y - z matters, at x = 270 only y + z.
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 e = Quaternion::Euler(c.input).eulerAngles();
        for (int i = 0; i < 3; ++i) {
            // The range needs its own check, because SameAngles would accept -10 for 350 or 360
            // for 0.
            EXPECT_GE(e[i], 0.0f) << "Euler" << Str(c.input);
            // The upper bound is strict. Floats near 360 are about 0.00003 apart, so adding 360 to
            // a tiny negative angle such as -0.000001 rounds to exactly 360, which has to come
            // back as 0.
            EXPECT_LT(e[i], 360.0f) << "Euler" << Str(c.input);
        }
        // The tolerance is wider than the default because two conversions add their rounding, and
        // an angle near 0 may read as just under 360.
        EXPECT_TRUE(SameAngles(e, c.expected, 2e-3f)) << "Euler" << Str(c.input);
    }
}

TEST(MathQuaternion, EulerRoundTripsThroughQuaternion) {
    // Every rotation on a coarse grid (including the gimbal poles) survives
    // quaternion -> angles -> quaternion, and the angles stay in [0, 360).
    for (float x = -180.0f; x <= 180.0f; x += 22.5f) {
        // The steps are exact in binary, so the loops hit -90, 90 and 180 precisely and include
        // both end points: 17 * 9 * 9 = 1377 rotations.
        for (float y = -180.0f; y <= 180.0f; y += 45.0f) {
            for (float z = -180.0f; z <= 180.0f; z += 45.0f) {
                const Quaternion q = Quaternion::Euler(x, y, z);
                const Vector3 e = q.eulerAngles();
                for (int i = 0; i < 3; ++i) {
                    // ASSERT ends the test at the first failure, which keeps one broken branch
                    // from printing hundreds of messages.
                    ASSERT_GE(e[i], 0.0f);
                    ASSERT_LT(e[i], 360.0f);
                }
                // The rotations are compared, not the angles, because several triples describe one
                // rotation: (120, 0, 0) reads back as (60, 180, 180).
                ASSERT_TRUE(SameRotation(Quaternion::Euler(e), q, 2e-5f)) << "Euler(" << x << ", " << y << ", "
                                                                          << z << ") read " << Str(e);
            }
        }
    }
    // Close to the poles, where the decomposition switches branches.
    const float nearPole[] = {89.0f, 89.9f, 89.99f, 89.999f, 90.0f, 90.001f, 90.01f, 270.0f, 269.99f, 270.01f};
    // Yaw and roll are both non-zero here, so losing one of them while switching to the pole
    // formula would show. At exactly 90 only their difference survives, 37 - (-21) = 58, and the
    // rotation must still match.
    for (float x : nearPole) {
        const Quaternion q = Quaternion::Euler(x, 37, -21);
        EXPECT_TRUE(SameRotation(Quaternion::Euler(q.eulerAngles()), q, 2e-5f))
            << "Euler(" << x << ", 37, -21) read " << Str(q.eulerAngles());
    }
    // Angles already in the canonical range come back as given.
    const Vector3 canonical[] = {{10, 20, 30}, {80, 300, 5}, {280, 100, 200}, {0, 359, 1}};
    // Here x is below 90 or above 270, away from the poles, so only one triple in range describes
    // each rotation and the angles themselves can be compared.
    for (const Vector3& e : canonical) {
        EXPECT_TRUE(SameAngles(Quaternion::Euler(e).eulerAngles(), e)) << Str(e);
    }
}

TEST(MathQuaternion, LookRotation) {
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::forward), Quaternion::identity));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::back), Quaternion::Euler(0, 180, 0)));
    // Looking down with forward as the up hint is a pitch of 90: forward goes to down and up goes
    // to forward.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::down, Vector3::forward), Quaternion::Euler(90, 0, 0)));
    // The direction is unchanged, so the hint alone decides the roll. Roll 90 turns up to left.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::forward, Vector3::left), Quaternion::Euler(0, 0, 90)));

    // Forward is followed exactly; up only leans towards upwards.
    const Quaternion q = Quaternion::LookRotation({1, 1, 0}, {0, 3, 0});
    // The expected axes follow from forward (h, h, 0). Removing its share from (0, 1, 0) leaves
    // (-0.5, 0.5, 0), which normalises to (-h, h, 0). Right is up x forward, (0, 0, -1). The
    // length of the hint, 3, has no effect.
    const float h = std::sqrt(0.5f);
    EXPECT_TRUE(Near(q * Vector3::forward, {h, h, 0}));
    EXPECT_TRUE(Near(q * Vector3::up, {-h, h, 0}));
    EXPECT_TRUE(Near(q * Vector3::right, {0, 0, -1}));

    // Degenerate input gives a defined answer.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
    // With the hint along the view direction there is no sideways axis to derive, so the roll is
    // left open. Only the direction and the unit length are required.
    const Quaternion parallel = Quaternion::LookRotation(Vector3::up, Vector3::up);
    EXPECT_TRUE(Near(parallel * Vector3::forward, Vector3::up));
    EXPECT_NEAR(Quaternion::Dot(parallel, parallel), 1.0f, 1e-5f);
}

TEST(MathQuaternion, SlerpAndLerpHalfWay) {
    const Quaternion a = Quaternion::identity;
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0)));
    // Lerp is compared half way, where symmetry makes a normalised blend of the components agree
    // with Slerp. At 0.25 such a blend would reach about 21.6 degrees, not 22.5.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    // t is clamped, except in the unclamped form.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -1.0f), a));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 3.0f), b));
    // Twice the 90 degree step continues along the same arc to 180.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
    // The shorter arc: through 0, not through 180, and whatever the sign of the quaternion.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0), 0.5f),
                             Quaternion::identity));
    // This is the same rotation as b, but its dot product with a is about -0.707. Without flipping
    // one sign, the blend would take the long way round.
    const Quaternion negB(-b.x, -b.y, -b.z, -b.w);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0)));
    // Nearly equal rotations stay unit length.
    const Quaternion s = Quaternion::Slerp(a, Quaternion::Euler(0, 0.001f, 0), 0.5f);
    // The sine of the angle between these is almost 0. A slerp that divides by it with no special
    // case would lose its precision or its length.
    EXPECT_NEAR(Quaternion::Dot(s, s), 1.0f, 1e-6f);
}

TEST(MathQuaternion, FromToRotation) {
    struct Case { Vector3 from, to; };
    // The opposite pairs are the hard rows: their cross product is zero, so it gives no axis and
    // one has to be chosen. The last row has equal directions and different lengths, and needs no
    // turn at all.
    const Case cases[] = {
        {Vector3::right, Vector3::up},
        {{1, 2, 3}, {-3, 0.5f, 2}},
        {Vector3::forward, Vector3::back},
        {Vector3::right, Vector3::left},
        {{0, 2, 0}, {0, 5, 0}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        // Checked apart from the direction, since a quaternion of the wrong length could scale the
        // vector as well as turn it.
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        // Only the directions are matched. Both sides are normalised because a rotation can't
        // change a length.
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized())) << Str(c.from) << " -> " << Str(c.to);
    }
    // The shortest rotation: the axis perpendicular to both stays put.
    EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::right, Vector3::up) * Vector3::forward, Vector3::forward));
    // A zero vector has no direction to turn from, so the answer is no rotation.
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero, Vector3::up), Quaternion::identity);
}

TEST(MathQuaternion, InverseAndComposition) {
    const Quaternion a = Quaternion::Euler(20, -70, 135);
    const Quaternion b = Quaternion::AngleAxis(33, {1, -2, 0.5f});
    const Vector3 v(1.5f, -2, 4);
    // The product may come out as -identity, which SameRotation accepts.
    EXPECT_TRUE(SameRotation(a * Quaternion::Inverse(a), Quaternion::identity));
    EXPECT_TRUE(Near(Quaternion::Inverse(a) * (a * v), v, 1e-5f));
    // (a * b) * v applies b first.
    EXPECT_TRUE(Near((a * b) * v, a * (b * v), 1e-5f));
    // Pitch acts first and takes up to forward, then yaw takes forward to right. The other order
    // would end at forward.
    EXPECT_TRUE(Near((Quaternion::Euler(0, 90, 0) * Quaternion::Euler(90, 0, 0)) * Vector3::up, Vector3::right));
    // Rotation keeps lengths.
    EXPECT_NEAR((a * v).magnitude(), v.magnitude(), 1e-5f);
}

TEST(MathQuaternion, AngleBetweenRotations) {
    struct Case { Quaternion a, b; float degrees; };
    const Quaternion r = Quaternion::Euler(10, 20, 30);
    // Rolls of 10 and 350 are 20 apart, not 340, and a negated quaternion is 0 away from itself.
    // In the row with r * AngleAxis(40, ...) the shared factor r cancels and leaves 40.
    const Case cases[] = {
        {Quaternion::identity, Quaternion::Euler(0, 90, 0), 90},
        {Quaternion::Euler(0, 0, 10), Quaternion::Euler(0, 0, 350), 20},
        {Quaternion::identity, Quaternion::Euler(0, 180, 0), 180},
        {r, Quaternion(-r.x, -r.y, -r.z, -r.w), 0},
        {r, r * Quaternion::AngleAxis(40, {1, 1, 0}), 40},
        // acos of the dot would read 0 here.
        {Quaternion::identity, Quaternion::AngleAxis(0.01f, Vector3::up), 0.01f},
    };
    for (const Case& c : cases) {
        // The tolerance grows with the angle: 0.01 for 90 degrees, but only about 0.001 for the
        // smallest row, so a result of 0 in place of 0.01 would fail. The cosine of half that
        // angle rounds to 1 in a float.
        EXPECT_NEAR(Quaternion::Angle(c.a, c.b), c.degrees, 1e-3f + c.degrees * 1e-4f) << Str(c.a) << Str(c.b);
    }
}

TEST(MathQuaternion, RotateTowardsStepsByAtMostTheLimit) {
    const Quaternion from = Quaternion::identity;
    const Quaternion to = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 30), Quaternion::Euler(0, 30, 0)));
    // A step larger than the 90 degrees left must return the target itself, hence the exact
    // comparison. The next line covers a distance of zero, where a fraction of step over angle
    // would divide by 0.
    EXPECT_EQ(Quaternion::RotateTowards(from, to, 200), to);
    EXPECT_EQ(Quaternion::RotateTowards(to, to, 5), to);
    // A negative step moves away, and stops at the opposite rotation.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, -30), Quaternion::Euler(0, -30, 0)));
    // from is already 90 degrees away from to, so at most 90 more are possible before the distance
    // would shrink again. The request for 500 stops there.
    const Quaternion away = Quaternion::RotateTowards(from, to, -500);
    EXPECT_NEAR(Quaternion::Angle(away, to), 180.0f, 1e-3f);
}

TEST(MathQuaternion, ToAngleAxis) {
    const Vector3 axis = Vector3(1, 2, 3).normalized();
    float angle = 0;
    Vector3 out;
    Quaternion::AngleAxis(70, axis).ToAngleAxis(angle, out);
    EXPECT_NEAR(angle, 70.0f, 1e-4f);
    EXPECT_TRUE(Near(out, axis));

    Quaternion::AngleAxis(-70, axis).ToAngleAxis(angle, out);
    // A negative angle comes back positive with the axis reversed, since both describe one
    // rotation.
    EXPECT_NEAR(angle, 70.0f, 1e-4f);
    EXPECT_TRUE(Near(out, -axis));

    Quaternion::AngleAxis(300, Vector3::up).ToAngleAxis(angle, out);
    // 300 degrees about up is 60 about down. The shorter turn is reported.
    EXPECT_NEAR(angle, 60.0f, 1e-4f);
    EXPECT_TRUE(Near(out, Vector3::down));

    Quaternion::identity.ToAngleAxis(angle, out);
    // No rotation leaves the axis undefined, so a fixed unit vector is returned and callers can
    // use it without a check.
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(out, Vector3::right);
}

TEST(MathQuaternion, NormalizeAndZeroAxis) {
    // The length is sqrt(8), so each 2 becomes 2 / 2.828 = 0.7071.
    const Quaternion q = Quaternion(0, 2, 0, 2).normalized();
    EXPECT_NEAR(q.y, std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(q.w, std::sqrt(0.5f), 1e-6f);
    // A zero quaternion can't be scaled to unit length. Identity stands in for it, as it does for
    // an axis of zero length.
    EXPECT_EQ(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity);
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero), Quaternion::identity);
}
