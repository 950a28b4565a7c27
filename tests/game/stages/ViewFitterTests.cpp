/*
 * Runs FittedFieldOfView over a table of screen sizes, one test instance per row, starting from a
 * view of 60 degrees.
 */
#include <gtest/gtest.h>

#include "game/stages/ViewFitter.h"

struct ScreenCase {
    int width;
    int height;
    float fieldOfView;
};

class StageViewFitter : public ::testing::TestWithParam<ScreenCase> {};

// Tall screens (exactly 1792 high, or above 2208) see 12 degrees more; the
// 2048 x 2732 tablet keeps its view.
TEST_P(StageViewFitter, WidensTallScreens) {
    const ScreenCase c = GetParam();
    EXPECT_EQ(ViewFitter::FittedFieldOfView(60.0f, c.width, c.height, 12), c.fieldOfView)
        << c.width << " x " << c.height;
}

// Two rows sit on the rule's edges: 2208 is not above 2208 and stays at 60, while 1792 matches
// exactly and gets 60 + 12 = 72.
INSTANTIATE_TEST_SUITE_P(StageViewFitterCases, StageViewFitter,
                         ::testing::Values(ScreenCase{1080, 2340, 72}, ScreenCase{1080, 1920, 60},
                                           ScreenCase{2048, 2732, 60}, ScreenCase{828, 1792, 72},
                                           ScreenCase{1242, 2208, 60}, ScreenCase{1125, 2436, 72},
                                           ScreenCase{1536, 2048, 60}, ScreenCase{750, 1334, 60}));
