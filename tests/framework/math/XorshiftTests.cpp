#include <gtest/gtest.h>

#include "framework/math/Xorshift.h"

using Tavrin::Xorshift;

TEST(TavrinXorshift, MatchesThePublishedSequence) {
    // Marsaglia's xorshift128 with w = 88675123.
    Xorshift r(88675123u);
    EXPECT_EQ(r.Next(), 3701687786u);
    EXPECT_EQ(r.Next(), 458299110u);
    EXPECT_EQ(r.Next(), 2500872618u);
}

TEST(TavrinXorshift, DigitsAreTakenAfterDroppingTheLowOnes) {
    struct Case {
        int num, digitNum, expected;
    };
    const Case cases[] = {{12345, 0, 4}, {12345, 1, 4}, {12345, 3, 2}, {12345, 5, 0}, {7, 1, 0}};
    for (const Case& c : cases) EXPECT_EQ(Xorshift::GetDigit(c.num, c.digitNum), c.expected) << c.num << "/" << c.digitNum;
}

TEST(TavrinXorshift, RandomDigitFollowsTheDrawAndTheModulus) {
    // The first draw for this seed is 3701687786.
    struct Case {
        int max, randomId, expected;
    };
    const Case cases[] = {
        {0, 1, 8},   // one digit dropped: ...78 -> 8
        {0, 0, 8},   // randomId below 1 counts as 1
        {0, 3, 7},   // two dropped: ...877 -> 7
        {5, 3, 2},   // 7 mod 5
        {10, 4, 7},  // three dropped: ...687 -> 7
    };
    for (const Case& c : cases) {
        Xorshift r(88675123u);
        EXPECT_EQ(r.GetRand(c.max, c.randomId), c.expected) << c.max << "/" << c.randomId;
    }
}
