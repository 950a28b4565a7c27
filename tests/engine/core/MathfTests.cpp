/*
 * Pins the numeric contract of engine::Mathf by feeding fixed inputs to its static functions and
 * comparing the results. The tests share no state, so they can run in any order. Table cases
 * stream their inputs into the assertion, because every row fails at the same source line. The
 * kind of comparison matters: EXPECT_EQ demands the exact float, EXPECT_FLOAT_EQ allows 4 units in
 * the last place, and EXPECT_NEAR gives an absolute tolerance for results where rounding error
 * builds up or the answer may be zero.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <numbers>

#include "engine/core/Mathf.h"

using engine::Mathf;

TEST(Mathf, Constants) {
    // Exact comparison on purpose: a conversion factor that differs in its last bit fails here.
    EXPECT_EQ(Mathf::Deg2Rad, 0.017453292f);
    EXPECT_EQ(Mathf::Rad2Deg, 57.29578f);
    EXPECT_FLOAT_EQ(Mathf::PI, std::numbers::pi_v<float>);
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    EXPECT_TRUE(std::isinf(Mathf::Infinity));
    EXPECT_LT(Mathf::NegativeInfinity, 0.0f);
}

// The rows with t outside 0..1 separate the two functions: from 0 to 10 at t = 2, Lerp stops at 10
// while LerpUnclamped gives 0 + 10 * 2 = 20.
TEST(Mathf, LerpClampsTAndLerpUnclampedDoesNot) {
    struct Case { float a, b, t, clamped, unclamped; };
    const Case cases[] = {
        {0, 10, -1, 0, -10}, {0, 10, 0, 0, 0},    {0, 10, 0.5f, 5, 5},
        {0, 10, 1, 10, 10},  {0, 10, 2, 10, 20},  {10, 0, 0.25f, 7.5f, 7.5f},
        {-4, 4, 1.5f, 4, 8}, {3, 3, 0.7f, 3, 3},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::Lerp(c.a, c.b, c.t), c.clamped) << c.a << " " << c.b << " " << c.t;
        EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(c.a, c.b, c.t), c.unclamped) << c.a << " " << c.b << " " << c.t;
    }
}

// A reversed range still works: (2.5 - 10) / (0 - 10) = 0.75. With a == b the division would be by
// zero, so the result is 0 wherever the value lies.
TEST(Mathf, InverseLerpClampsAndGivesZeroForAnEmptyRange) {
    struct Case { float a, b, value, expected; };
    const Case cases[] = {
        {0, 10, 5, 0.5f}, {0, 10, -5, 0},   {0, 10, 15, 1}, {10, 0, 2.5f, 0.75f},
        {-2, 2, 1, 0.75f}, {3, 3, 3, 0},    {3, 3, 7, 0},   {3, 3, -7, 0},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::InverseLerp(c.a, c.b, c.value), c.expected) << c.a << " " << c.b << " " << c.value;
    }
}

TEST(Mathf, ClampAndClamp01) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-5.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(2.0f, 0.0f, 3.0f), 2.0f);
    EXPECT_EQ(Mathf::Clamp(7, 1, 4), 4);
    EXPECT_EQ(Mathf::Clamp(-7, 1, 4), 1);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(0.25f), 0.25f);
}

TEST(Mathf, RepeatWrapsNegativesIntoZeroToLength) {
    struct Case { float t, length, expected; };
    const Case cases[] = {
        {5.5f, 2, 1.5f}, {-0.5f, 2, 1.5f}, {-2, 2, 0},  {-4.25f, 2, 1.75f},
        {4, 2, 0},       {0, 2, 0},        {1.25f, 2, 1.25f}, {-370, 360, 350},
        {725, 360, 5},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.expected, 1e-5f) << c.t << " mod " << c.length;
    }
    // A tiny negative must not round up to length itself.
    const float r = Mathf::Repeat(-1e-7f, 360.0f);
    // Floats just below 360 are about 3e-5 apart, so -1e-7 + 360 rounds to exactly 360 unless
    // Repeat guards against it.
    EXPECT_GE(r, 0.0f);
    EXPECT_LT(r, 360.0f);
}

// With length 2 the wave repeats every 4: 6.5 wraps to 2.5 and folds back to 4 - 2.5 = 1.5, and
// -2.5 wraps to 1.5 on the rising half.
TEST(Mathf, PingPongBouncesForNegativesToo) {
    struct Case { float t, expected; };
    const Case cases[] = {
        {0, 0}, {1, 1}, {2, 2}, {3, 1}, {4, 0}, {5, 1}, {-1, 1}, {-2.5f, 1.5f}, {-3, 1}, {-4, 0}, {6.5f, 1.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::PingPong(c.t, 2.0f), c.expected, 1e-5f) << "t=" << c.t;
    }
}

// Two rows catch a floor(f + 0.5) shortcut: 0.49999997f + 0.5f rounds up to 1, and 8388609.0f +
// 0.5f rounds to 8388610.
TEST(Mathf, RoundGoesToEvenAtHalves) {
    struct Case { float f, expected; };
    const Case cases[] = {
        {0.5f, 0},   {1.5f, 2},   {2.5f, 2},   {3.5f, 4},   {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2},
        {2.4f, 2},   {2.6f, 3},   {-2.6f, -3}, {-2.4f, -2}, {0.49999997f, 0}, {7, 7},
        {8388609.0f, 8388609.0f}, {-1e20f, -1e20f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Round(c.f), c.expected) << c.f;
        // Casting -1e20 to int is undefined behaviour, so the row that doesn't fit an int skips
        // the integer check.
        if (std::fabs(c.f) < 1e9f) {
            EXPECT_EQ(Mathf::RoundToInt(c.f), static_cast<int>(c.expected)) << c.f;
        }
    }
}

TEST(Mathf, FloorCeilAndSaturatingIntConversions) {
    struct Case { float f; int floor, ceil, round; };
    const Case cases[] = {
        {1.5f, 1, 2, 2}, {-1.5f, -2, -1, -2}, {-0.1f, -1, 0, 0}, {3, 3, 3, 3}, {2.9999f, 2, 3, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::FloorToInt(c.f), c.floor) << c.f;
        EXPECT_EQ(Mathf::CeilToInt(c.f), c.ceil) << c.f;
        EXPECT_EQ(Mathf::RoundToInt(c.f), c.round) << c.f;
        EXPECT_EQ(Mathf::Floor(c.f), static_cast<float>(c.floor)) << c.f;
        // Ceil of -0.1 may be negative zero, which still compares equal to 0.
        EXPECT_EQ(Mathf::Ceil(c.f), static_cast<float>(c.ceil)) << c.f;
    }
    // Out of range saturates instead of being undefined.
    EXPECT_EQ(Mathf::RoundToInt(3e9f), INT_MAX);
    EXPECT_EQ(Mathf::FloorToInt(-3e9f), INT_MIN);
    EXPECT_EQ(Mathf::CeilToInt(Mathf::Infinity), INT_MAX);
    // NaN has no nearer end of the int range to saturate to, so it maps to 0.
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
}

// The tolerance grows with the size of the inputs: a gap of 0.5 passes at 1e6, while 0.00001 fails
// at 1. Near zero only a tiny absolute gap is left, so 1e-45 passes and 1e-30 does not.
TEST(Mathf, Approximately) {
    struct Case { float a, b; bool expected; };
    const Case cases[] = {
        {1, 1, true},
        {1, 1.0000001f, true},
        {1, 1.00001f, false},
        {1e6f, 1e6f + 0.5f, true},
        {1e6f, 1e6f + 2.0f, false},
        {0, 1e-45f, true},
        {0, 1e-30f, false},
        {-1, 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        // Swapped arguments must give the same answer.
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.expected) << c.b << " vs " << c.a;
    }
}

// Differences fall in (-180, 180], so a half turn comes out as +180 even for a target of -180.
// From 1080 to 90 the raw difference is -990, and three full turns bring it to 90.
TEST(Mathf, AnglesTakeTheShortWayRound) {
    struct Case { float current, target, delta; };
    const Case cases[] = {
        {10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, -180, 180},
        {0, 540, 180},  {1080, 90, 90}, {-90, 90, 180}, {45, 45, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f) << c.current << " -> " << c.target;
    }
    // Results are not wrapped back into 0..360: halfway from 350 to 10 is 350 + 20 / 2 = 360. With
    // t = 3 clamped to 1, going from 10 to 350 ends at -10, not 350.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(10, 350, 0.5f), 0.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(10, 350, 3.0f), -10.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 20, 10), 360.0f, 1e-4f);
    // A step larger than the remaining 30 degrees returns the target as given, 20 and not 380.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 20, 100), 20.0f, 1e-4f);
}

// Zero counts as positive, negative zero included, so Sign never returns 0 here.
TEST(Mathf, SignAbsMinMax) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.001f), -1.0f);
    EXPECT_EQ(Mathf::Abs(-2.5f), 2.5f);
    EXPECT_EQ(Mathf::Abs(-3), 3);
    EXPECT_EQ(Mathf::Min(2.0f, -1.0f), -1.0f);
    EXPECT_EQ(Mathf::Max(2, 7), 7);
}

TEST(Mathf, MoveTowardsAndSmoothStep) {
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 20), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(10, 0, 3), 7.0f);
    EXPECT_EQ(Mathf::MoveTowards(5, 5, 1), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    // The weight is 3t² - 2t³: at t = 0.25 that is 0.1875 - 0.03125 = 0.15625, times 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, -1), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 2), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(4, 2, 0.75f), 4 - 2 * 0.84375f);
}

// Closest and next differ at 5, which is nearer to 4 than to 8; 6 is a tie and goes up. Zero and
// negatives give 1. INT_MAX stays at 1 << 30 because 1 << 31 does not fit an int.
TEST(Mathf, PowersOfTwo) {
    struct Case { int value; bool isPower; int closest, next; };
    const Case cases[] = {
        {0, false, 1, 1},    {1, true, 1, 1},      {2, true, 2, 2},       {3, false, 4, 4},
        {5, false, 4, 8},    {6, false, 8, 8},     {7, false, 8, 8},      {1000, false, 1024, 1024},
        {1024, true, 1024, 1024}, {-8, false, 1, 1}, {INT_MAX, false, 1 << 30, 1 << 30},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.value), c.isPower) << c.value;
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.value), c.closest) << c.value;
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next) << c.value;
    }
}

TEST(Mathf, SmoothDampReachesTheTargetWithoutOvershoot) {
    float value = 0.0f;
    float velocity = 0.0f;
    float last = value;
    for (int i = 0; i < 300; ++i) {
        // The velocity is passed by reference and carries the motion from one call to the next, so
        // it must be kept between steps and reset before an unrelated run. 300 steps cover 5
        // seconds, twenty times the smoothing time.
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.25f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_LE(value, 10.0f) << "step " << i;
        ASSERT_GE(value, last) << "step " << i;
        last = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);

    // The speed limit holds over a second.
    value = 0.0f;
    velocity = 0.0f;
    for (int i = 0; i < 60; ++i) value = Mathf::SmoothDamp(value, 100.0f, velocity, 0.1f, 3.0f, 1.0f / 60.0f);
    // At 3 units per second, one second allows about 3 units; the lower bound shows that the limit
    // slows the motion without stalling it.
    EXPECT_LE(value, 3.1f);
    EXPECT_GT(value, 2.0f);

    // A zero frame moves nothing and leaves no NaN behind.
    velocity = 0.0f;
    // Distance over time would be 0 / 0 here, and a NaN in velocity would spoil the calls that
    // reuse it.
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 1.0f);
    EXPECT_FALSE(std::isnan(velocity));

    // The angle form goes the short way: from 350 towards 10 means increasing.
    velocity = 0.0f;
    const float a = Mathf::SmoothDampAngle(350.0f, 10.0f, velocity, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
    EXPECT_GT(a, 350.0f);
}

TEST(Mathf, ElementaryFunctions) {
    EXPECT_FLOAT_EQ(Mathf::Sqrt(16), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::Pow(2, 10), 1024.0f);
    EXPECT_FLOAT_EQ(Mathf::Exp(0), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::Log(Mathf::Exp(2)), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::Log(8, 2), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::Log10(1000), 3.0f);
    EXPECT_NEAR(Mathf::Sin(Mathf::PI / 2), 1.0f, 1e-6f);
    EXPECT_NEAR(Mathf::Cos(Mathf::PI), -1.0f, 1e-6f);
    EXPECT_NEAR(Mathf::Tan(Mathf::PI / 4), 1.0f, 1e-6f);
    // Atan2 takes y first: (1, -1) points into the second quadrant, 135 degrees; swapped arguments
    // would give -45.
    EXPECT_NEAR(Mathf::Atan2(1, -1) * Mathf::Rad2Deg, 135.0f, 1e-4f);
    EXPECT_NEAR(Mathf::Asin(1) * Mathf::Rad2Deg, 90.0f, 1e-4f);
}
