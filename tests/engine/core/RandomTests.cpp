/*
 * Checks the random generator in three ways: exact output for known seeds, exact results at the
 * ends of a range, and statistics over many draws. The exact tests rely on one stream feeding
 * every kind of draw, so two generators agree only as long as they make the same draws in the same
 * order. The ends are tested by setting the generator's state directly, since ordinary draws would
 * hardly ever hit them. The statistical tests use fixed seeds, which makes their outcome
 * repeatable. Tests that touch the shared stream save its state and put it back.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

using engine::Random;
using engine::RandomGenerator;
using engine::Vector2;
using engine::Vector3;

namespace {

// PCG32 XSH-RR outputs from state `old`. Rotation 0 and the xorshifted word all
// ones needs bits 41..58 set and bits 27..40 clear (derivation: t = s ^ (s >> 18)).
constexpr uint64_t kStateGivingAllOnes = ((uint64_t{1} << 59) - 1) & ~((uint64_t{1} << 41) - 1);

// A generator whose next 32-bit word is known.
RandomGenerator PrimedFor(uint64_t state) {
    RandomGenerator g;
    // Only the state word is replaced and the rest stays as a new generator has it. The output is
    // computed from the state before it advances, so this word alone fixes the next draw.
    RandomGenerator::State s = g.state();
    s.state = state;
    g.SetState(s);
    return g;
}

// Restores the shared stream so tests do not leak into each other.
class SharedRandom : public ::testing::Test {
protected:
    void SetUp() override { saved_ = Random::state(); }
    void TearDown() override { Random::SetState(saved_); }
    RandomGenerator::State saved_;
};

}  // namespace

TEST(Random, MatchesThePcg32ReferenceStream) {
    // Published output of the reference pcg32 demo, seeded with (42, 54).
    RandomGenerator g;
    g.InitState(uint64_t{42}, uint64_t{54});
    const uint32_t expected[] = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    for (uint32_t e : expected) EXPECT_EQ(g.NextUInt(), e);
}

// Each round mixes all kinds of draws. If one of them used a different number of words in a than
// in b, every later comparison would shift and fail.
TEST(Random, SameSeedSameSequenceAcrossEveryOperation) {
    RandomGenerator a(1234), b(1234), c(1235);
    bool anyDifference = false;
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(a.value(), b.value());
        ASSERT_EQ(a.Range(-5, 17), b.Range(-5, 17));
        ASSERT_EQ(a.Range(-2.0f, 3.0f), b.Range(-2.0f, 3.0f));
        ASSERT_EQ(a.insideUnitSphere(), b.insideUnitSphere());
        ASSERT_EQ(a.rotation(), b.rotation());
        ASSERT_EQ(a.NewGuid(), b.NewGuid());
        // Two streams may agree on a single word by chance, so one difference within the 200
        // rounds is enough.
        anyDifference |= a.NextUInt() != c.NextUInt();
        // Makes up for the word a has just spent on the comparison with c. Without it b would lag
        // one word behind in the next round.
        b.NextUInt();
    }
    EXPECT_TRUE(anyDifference);
    // The default seed is fixed.
    EXPECT_EQ(RandomGenerator().NextUInt(), RandomGenerator(0).NextUInt());
}

TEST(Random, StateSaveAndRestoreReplays) {
    RandomGenerator g(99);
    // Moves past the seeded start, so the saved state is one from the middle of the stream.
    g.value();
    const RandomGenerator::State saved = g.state();
    const float first = g.value();
    const int second = g.Range(0, 1000);
    g.SetState(saved);
    EXPECT_EQ(g.value(), first);
    EXPECT_EQ(g.Range(0, 1000), second);
}

TEST_F(SharedRandom, FacadeIsTheSeededSharedStream) {
    Random::InitState(7);
    RandomGenerator own(7);
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(Random::value(), own.value());
        ASSERT_EQ(Random::Range(0, 10), own.Range(0, 10));
        ASSERT_EQ(Random::onUnitSphere(), own.onUnitSphere());
        ASSERT_EQ(Random::NewGuid(), own.NewGuid());
    }
    // Seeding again after many draws must restart the stream from its beginning.
    Random::InitState(7);
    const float again = Random::value();
    EXPECT_EQ(again, RandomGenerator(7).value());
}

TEST(Random, IntRangeExcludesMaxAndReachesMin) {
    struct Case { int min, max; };
    const Case cases[] = {{0, 3}, {-3, 3}, {10, 11}, {-7, -2}};
    for (const Case& c : cases) {
        // The bounds make a fixed seed for each case. A negative sum such as -3 * 31 + 3 = -90
        // wraps in the unsigned cast, which is well defined.
        RandomGenerator g(static_cast<uint32_t>(c.min * 31 + c.max));
        std::set<int> seen;
        for (int i = 0; i < 5000; ++i) {
            const int v = g.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // With 5000 draws over at most six values, each value should turn up. For -3..3 that means
        // six different ones, -3 to 2.
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min) << c.min << ".." << c.max;
    }
    RandomGenerator g(5);
    // An empty or reversed range gives back its first bound instead of failing.
    EXPECT_EQ(g.Range(5, 5), 5);
    EXPECT_EQ(g.Range(5, 2), 5);
    // The full int span neither overflows nor returns max.
    for (int i = 0; i < 1000; ++i) ASSERT_LT(g.Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(Random, IntRangeIsUniform) {
    RandomGenerator g(2024);
    int counts[6] = {};
    const int draws = 60000;
    for (int i = 0; i < draws; ++i) ++counts[g.Range(0, 6)];
    // Each value is expected 10000 times with 500 either way. Chance alone spreads the counts by
    // about 91, so the limit is wide for noise but narrow for a real bias.
    for (int c : counts) EXPECT_NEAR(c, draws / 6, draws / 6 / 20);
}

TEST(Random, FloatEndsAreReachableByConstruction) {
    // Word 0 is the lowest draw, the all-ones word the highest.
    EXPECT_EQ(PrimedFor(0).value(), 0.0f);
    // Confirms that the constant really yields the all-ones word before the following checks build
    // on it.
    EXPECT_EQ(PrimedFor(kStateGivingAllOnes).NextUInt(), 0xffffffffu);
    EXPECT_EQ(PrimedFor(kStateGivingAllOnes).value(), 1.0f);

    struct Case { float min, max; };
    // The wide pairs catch rounding in min + t * (max - min). Near 1e6 floats are 0.0625 apart, so
    // 1000003.3 is stored as 1000003.3125 and the sum would end at 3.3125, above the maximum. With
    // 3.2 it would end at 3.1875, below it. Both must still give exactly max.
    const Case cases[] = {{2.5f, 7.25f}, {-1.0f, 1.0f}, {0.1f, 0.3f}, {-1e6f, 3.3f}, {-1e6f, 3.2f}, {4.0f, 4.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(PrimedFor(0).Range(c.min, c.max), c.min);
        EXPECT_EQ(PrimedFor(kStateGivingAllOnes).Range(c.min, c.max), c.max);
    }
    // Swapped bounds span the same interval.
    EXPECT_EQ(PrimedFor(kStateGivingAllOnes).Range(7.0f, 2.0f), 2.0f);

    RandomGenerator g(3);
    double sum = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = g.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float r = g.Range(-2.0f, 6.0f);
        ASSERT_GE(r, -2.0f);
        ASSERT_LE(r, 6.0f);
        const float s = g.Range(6.0f, -2.0f);
        ASSERT_GE(s, -2.0f);
        ASSERT_LE(s, 6.0f);
        sum += v;
    }
    EXPECT_NEAR(sum / 20000, 0.5, 0.01);
}

// Staying inside the shape is not enough, since draws could still bunch up. Picking the radius
// evenly, for instance, would put half of the circle's points inside radius 0.5 instead of a
// quarter.
TEST(Random, GeometricDrawsAreUniform) {
    RandomGenerator g(77);
    const int draws = 20000;
    int circleInner = 0, sphereInner = 0, northern = 0;
    Vector3 meanOnSphere, meanRotated;
    for (int i = 0; i < draws; ++i) {
        const Vector2 c = g.insideUnitCircle();
        ASSERT_LE(c.magnitude(), 1.0f + 1e-6f);
        circleInner += c.magnitude() < 0.5f;

        const Vector3 s = g.insideUnitSphere();
        ASSERT_LE(s.magnitude(), 1.0f + 1e-6f);
        sphereInner += s.magnitude() < 0.5f;

        const Vector3 on = g.onUnitSphere();
        ASSERT_NEAR(on.magnitude(), 1.0f, 1e-5f);
        northern += on.y > 0.0f;
        meanOnSphere += on;

        const engine::Quaternion q = g.rotation();
        ASSERT_NEAR(engine::Quaternion::Dot(q, q), 1.0f, 1e-5f);
        // Even rotations send a fixed vector evenly in all directions, so the mean comes out close
        // to zero. For 20000 unit vectors chance leaves a length of about 0.007, well below the
        // limit of 0.03.
        meanRotated += q * Vector3::forward;
    }
    // Area and volume fractions inside radius 0.5: 1/4 and 1/8.
    EXPECT_NEAR(circleInner / double(draws), 0.25, 0.015);
    EXPECT_NEAR(sphereInner / double(draws), 0.125, 0.01);
    EXPECT_NEAR(northern / double(draws), 0.5, 0.015);
    EXPECT_LT((meanOnSphere / float(draws)).magnitude(), 0.03f);
    EXPECT_LT((meanRotated / float(draws)).magnitude(), 0.03f);
}

TEST(Random, ColorHsvDrawsWithinTheRanges) {
    RandomGenerator g(11);
    for (int i = 0; i < 200; ++i) {
        // Equal bounds for hue, saturation and value leave nothing to chance, so every draw must
        // be the same red.
        const engine::Color red = g.ColorHSV(0, 0, 1, 1, 1, 1);
        ASSERT_EQ(red, engine::Color::red);
        const engine::Color c = g.ColorHSV(0, 1, 0, 1, 0.5f, 0.5f, 0.2f, 0.4f);
        // In HSV the value is the largest of the three colour channels, so fixing it at 0.5 fixes
        // that maximum for any hue and saturation.
        ASSERT_NEAR(c.maxColorComponent(), 0.5f, 1e-5f);
        ASSERT_GE(c.a, 0.2f);
        ASSERT_LE(c.a, 0.4f);
    }
}

// The text has the usual 8-4-4-4-12 layout in lower case. Position 14 holds the version digit, and
// position 19 the variant, whose top two bits are 10 and which is therefore 8, 9, a or b.
TEST(Random, NewGuidIsVersion4TextFromTheStream) {
    RandomGenerator g(8);
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string id = g.NewGuid();
        ASSERT_EQ(id.size(), 36u);
        for (size_t k = 0; k < id.size(); ++k) {
            if (k == 8 || k == 13 || k == 18 || k == 23) {
                ASSERT_EQ(id[k], '-') << id;
            } else {
                ASSERT_TRUE((id[k] >= '0' && id[k] <= '9') || (id[k] >= 'a' && id[k] <= 'f')) << id;
            }
        }
        ASSERT_EQ(id[14], '4') << id;
        ASSERT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 1000u);
    RandomGenerator again(8);
    EXPECT_EQ(again.NewGuid(), RandomGenerator(8).NewGuid());
}
