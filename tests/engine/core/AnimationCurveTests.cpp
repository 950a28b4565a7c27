/*
 * Checks how AnimationCurve computes values between, at and beyond its keys, and how it keeps its
 * key list in order. Most tests build a curve and hand ExpectSamples a list of times with values
 * worked out by hand. The curves start away from zero or have uneven tangents where a wrong
 * offset, segment or tangent would otherwise go unseen. The later tests edit the key list and
 * check the returned indexes, where -1 means the edit was refused.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/AnimationCurve.h"

using engine::AnimationCurve;
using engine::Keyframe;
using engine::WrapMode;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

struct Sample {
    float time;
    float value;
};

// Uses EXPECT, so one wrong sample does not hide the others, and the message names the time at
// which the curve is off.
void ExpectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples, float tol = 1e-5f) {
    for (const Sample& s : samples) {
        EXPECT_NEAR(curve.Evaluate(s.time), s.value, tol) << "at t=" << s.time;
    }
}

// One segment with distinct tangents on every side, so that using the wrong
// tangent, or forgetting to scale by the 2-second interval, changes the result.
class AnimationCurveHermite : public ::testing::Test {
protected:
    // The outer tangents, 100 and -100, face away from the segment and must not affect any value.
    AnimationCurve curve{Keyframe(1, 2, /*in*/ 100, /*out*/ 4), Keyframe(3, -1, /*in*/ -2, /*out*/ -100)};
};

}  // namespace

TEST(AnimationCurve, DefaultIsTheLinearRampFromZeroToOne) {
    const AnimationCurve curve;
    ASSERT_EQ(curve.length(), 2);
    EXPECT_EQ(curve[0], Keyframe(0, 0, 1, 1));
    EXPECT_EQ(curve[1], Keyframe(1, 1, 1, 1));
    ExpectSamples(curve, {{0, 0}, {0.25f, 0.25f}, {0.5f, 0.5f}, {0.8f, 0.8f}, {1, 1}, {-3, 0}, {7, 1}});
    EXPECT_EQ(curve.preWrapMode, WrapMode::Clamp);
    EXPECT_EQ(curve.postWrapMode, WrapMode::Clamp);
}

// For t = 1.5, s = 0.25 and the weights are 0.84375, 0.140625, 0.15625 and -0.046875, so v =
// 1.6875 + 1.125 - 0.15625 + 0.1875 = 2.84375.
TEST_F(AnimationCurveHermite, MatchesHandComputedValues) {
    // m0 = 4 * 2 = 8, m1 = -2 * 2 = -4;
    // v(s) = h00 * 2 + h10 * 8 + h01 * -1 + h11 * -4.
    ExpectSamples(curve, {{1, 2}, {1.5f, 2.84375f}, {2, 2}, {2.5f, 0.40625f}, {3, -1}});
}

TEST_F(AnimationCurveHermite, ClampHoldsTheEndValues) {
    ExpectSamples(curve, {{0, 2}, {-100, 2}, {3.5f, -1}, {1e6f, -1}});
}

TEST(AnimationCurve, EaseInOutHasFlatEnds) {
    // At t = 0.5, s = 0.25 and v = 0.1875 - 0.03125 = 0.15625.
    const AnimationCurve curve = AnimationCurve::EaseInOut(0, 0, 2, 1);
    // Zero tangents: v = h01 = 3s^2 - 2s^3.
    ExpectSamples(curve, {{0, 0}, {0.5f, 0.15625f}, {1, 0.5f}, {1.5f, 0.84375f}, {2, 1}});
    EXPECT_EQ(curve[0].outTangent, 0.0f);
    EXPECT_EQ(curve[1].inTangent, 0.0f);
}

TEST(AnimationCurve, LinearAndConstantFactories) {
    // Both tangents are the slope (2 - 10) / (5 - 1) = -2, which makes the cubic a straight line.
    const AnimationCurve line = AnimationCurve::Linear(1, 10, 5, 2);
    EXPECT_EQ(line[0], Keyframe(1, 10, -2, -2));
    EXPECT_EQ(line[1], Keyframe(5, 2, -2, -2));
    ExpectSamples(line, {{1, 10}, {2, 8}, {4, 4}, {5, 2}});
    ExpectSamples(AnimationCurve::Constant(0, 3, 7), {{-1, 7}, {0, 7}, {1.3f, 7}, {3, 7}, {9, 7}});
    // Equal times give a one-key curve rather than a division by zero.
    const AnimationCurve point = AnimationCurve::Linear(2, 5, 2, 9);
    EXPECT_EQ(point.length(), 1);
    // The first value, 5, is kept and the second, 9, is dropped.
    ExpectSamples(point, {{0, 5}, {2, 5}, {4, 5}});
}

TEST(AnimationCurve, SeveralKeysPickTheRightSegment) {
    // The middle key arrives with slope 1 and leaves with slope -1, so each side must use its own
    // tangent: t = 2 gives 1 - 1 = 0.
    const AnimationCurve curve{Keyframe(0, 0, 0, 1), Keyframe(1, 1, 1, -1), Keyframe(3, -1, -1, 0)};
    ExpectSamples(curve, {{0, 0}, {0.5f, 0.5f}, {1, 1}, {2, 0}, {3, -1}});
}

TEST(AnimationCurve, WrapModes) {
    // Linear with slope 2 over [1, 3]; starting away from 0 checks the offset handling.
    AnimationCurve curve = AnimationCurve::Linear(1, 0, 3, 4);

    curve.preWrapMode = WrapMode::Loop;
    curve.postWrapMode = WrapMode::Loop;
    // Time is folded relative to the first key: 3.5 is 2.5 past it, 0.5 after removing one length
    // of 2, so time 1.5 and value 1. Before the curve the remainder must still come out positive:
    // 0.5 folds to 2.5, value 3.
    ExpectSamples(curve, {{3.5f, 1}, {4, 2}, {5.5f, 1}, {0.5f, 3}, {-1.5f, 3}, {-100.5f, 1}});

    curve.preWrapMode = WrapMode::PingPong;
    curve.postWrapMode = WrapMode::PingPong;
    // Every second pass runs backwards: 3.5 is 2.5 past the start, mirrored to 4 - 2.5 = 1.5, so
    // time 2.5 and value 3.
    ExpectSamples(curve, {{3.5f, 3}, {4, 2}, {5, 0}, {5.5f, 1}, {0.5f, 1}, {-1, 4}, {-1.5f, 3}});

    curve.preWrapMode = WrapMode::Clamp;
    curve.postWrapMode = WrapMode::Loop;
    // The two sides wrap independently: held at 0 before the first key, looping after the last.
    ExpectSamples(curve, {{0, 0}, {-9, 0}, {3.5f, 1}});

    curve.preWrapMode = WrapMode::PingPong;
    curve.postWrapMode = WrapMode::Clamp;
    ExpectSamples(curve, {{0.5f, 1}, {9, 4}});
}

TEST(AnimationCurve, OneKeyIsConstantAndNoKeysIsZero) {
    // One key spans no time, so there is no length to loop over; the wrap modes must make no
    // difference.
    AnimationCurve one{Keyframe(2, 5, 3, 3)};
    one.preWrapMode = WrapMode::Loop;
    one.postWrapMode = WrapMode::PingPong;
    ExpectSamples(one, {{-10, 5}, {2, 5}, {2.5f, 5}, {100, 5}});

    const AnimationCurve empty = AnimationCurve::Empty();
    EXPECT_EQ(empty.length(), 0);
    ExpectSamples(empty, {{-1, 0}, {0, 0}, {1, 0}});
}

TEST(AnimationCurve, InfiniteTangentIsAStep) {
    const AnimationCurve outStep{Keyframe(0, 1, 0, kInf), Keyframe(1, 5, 0, 0)};
    // The first value is held right up to the next key, and the jump happens exactly on it.
    ExpectSamples(outStep, {{0, 1}, {0.5f, 1}, {0.999f, 1}, {1, 5}});
    const AnimationCurve inStep{Keyframe(0, 1, 0, 0), Keyframe(1, 5, -kInf, 0), Keyframe(2, 0, 0, 0)};
    // An infinite tangent on the arriving side is enough, whatever its sign. The next segment is
    // unaffected: flat ends from 5 to 0 give 2.5 halfway.
    ExpectSamples(inStep, {{0.5f, 1}, {1, 5}, {1.5f, 2.5f}});
}

TEST(AnimationCurve, KeysStaySortedAndUnique) {
    AnimationCurve curve{Keyframe(2, 20), Keyframe(0, 0), Keyframe(1, 10)};
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve[0].time, 0.0f);
    EXPECT_EQ(curve[1].time, 1.0f);
    EXPECT_EQ(curve[2].time, 2.0f);

    // Returns the index where the key landed: the times are now 0, 1, 1.5, 2.
    EXPECT_EQ(curve.AddKey(1.5f, 15), 2);
    EXPECT_EQ(curve.AddKey(-1, -10), 0);
    EXPECT_EQ(curve.AddKey(1, 99), -1);  // a key already sits there
    EXPECT_EQ(curve.length(), 5);
    EXPECT_EQ(curve[2].value, 10.0f);

    // The key at -1 moves to 5 and so becomes the last; the index returned is its new one, 4.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(5, 50)), 4);
    EXPECT_EQ(curve.keys().back().value, 50.0f);
    // Time 2 is taken and index 17 does not exist; both moves are refused and the five keys stay.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(2, 0)), -1);
    EXPECT_EQ(curve.MoveKey(17, Keyframe(9, 0)), -1);
    EXPECT_EQ(curve.length(), 5);

    curve.RemoveKey(0);
    // Indexes outside the list are ignored, so only the key at 0 has gone and the one at 1 is
    // first.
    curve.RemoveKey(-1);
    curve.RemoveKey(99);
    EXPECT_EQ(curve.length(), 4);
    EXPECT_EQ(curve[0].time, 1.0f);

    curve.SetKeys({Keyframe(3, 1), Keyframe(-3, 2)});
    EXPECT_EQ(curve[0].time, -3.0f);
    curve.ClearKeys();
    EXPECT_EQ(curve.Evaluate(0.5f), 0.0f);
}

TEST(AnimationCurve, EqualityComparesKeysAndWrapModes) {
    AnimationCurve a = AnimationCurve::Linear(0, 0, 1, 1);
    EXPECT_EQ(a, AnimationCurve());
    // The keys still match here; the wrap mode alone must make the curves differ.
    a.postWrapMode = WrapMode::Loop;
    EXPECT_NE(a, AnimationCurve());
}
