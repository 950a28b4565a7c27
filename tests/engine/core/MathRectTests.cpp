/*
 * Settles how Rect treats its edges: stored as a corner and a size, given back as edges, centre or
 * normalised coordinates. Sizes may be negative, and such a rectangle matches nothing unless the
 * caller asks for inverse handling.
 */
#include <gtest/gtest.h>

#include "engine/core/Rect.h"
#include "engine/core/Vector3.h"

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

TEST(MathRect, EdgesCentreAndSize) {
    // The arguments are x, y, width and height, so xMax = 1 + 4 = 5, yMax = 2 + 6 = 8 and the
    // centre is (3, 5).
    const Rect r(1, 2, 4, 6);
    EXPECT_EQ(r.xMin(), 1.0f);
    EXPECT_EQ(r.xMax(), 5.0f);
    EXPECT_EQ(r.yMin(), 2.0f);
    EXPECT_EQ(r.yMax(), 8.0f);
    EXPECT_EQ(r.center(), Vector2(3, 5));
    EXPECT_EQ(r.size(), Vector2(4, 6));
    EXPECT_EQ(r.position(), Vector2(1, 2));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 8), r);
    EXPECT_EQ(Rect(Vector2(1, 2), Vector2(4, 6)), r);
}

TEST(MathRect, SettersMoveOneEdgeOrTheWhole) {
    Rect r(1, 2, 4, 6);
    r.SetXMin(0);
    EXPECT_EQ(r, Rect(0, 2, 5, 6));  // xMax stays at 5
    r.SetYMax(10);
    EXPECT_EQ(r, Rect(0, 2, 5, 8));
    // The size stays and the corner moves to minus half of it: (-5 / 2, -8 / 2).
    r.SetCenter({0, 0});
    EXPECT_EQ(r, Rect(-2.5f, -4, 5, 8));
    r.SetPosition({1, 1});
    EXPECT_EQ(r, Rect(1, 1, 5, 8));
}

TEST(MathRect, ContainsIncludesMinEdgesAndExcludesMaxEdges) {
    const Rect r(0, 0, 2, 1);
    // With the max edges left out, a point on the border between two neighbouring rectangles
    // belongs to just one of them.
    struct Case { Vector2 p; bool inside; };
    const Case cases[] = {
        {{0, 0}, true}, {{1, 0.5f}, true}, {{2, 0.5f}, false}, {{1, 1}, false},
        {{-0.001f, 0.5f}, false}, {{1.999f, 0.999f}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.Contains(c.p), c.inside) << c.p.x << ", " << c.p.y;
    }
    EXPECT_TRUE(r.Contains(Vector3(1, 0.5f, 99).xy()));
    // A rectangle spanned backwards contains nothing unless inverse is allowed.
    const Rect inverted(2, 1, -2, -1);
    // xMin is 2 and xMax is 0, so no x can lie between them. With the flag the range becomes 0 to
    // 2.
    EXPECT_FALSE(inverted.Contains({1, 0.5f}));
    EXPECT_TRUE(inverted.Contains({1, 0.5f}, true));
}

TEST(MathRect, OverlapsNeedsSharedInterior) {
    const Rect a(0, 0, 2, 2);
    EXPECT_TRUE(a.Overlaps(Rect(1, 1, 2, 2)));
    EXPECT_TRUE(a.Overlaps(Rect(0.5f, 0.5f, 0.5f, 0.5f)));  // inside
    EXPECT_FALSE(a.Overlaps(Rect(2, 0, 1, 1)));             // touching edge
    EXPECT_FALSE(a.Overlaps(Rect(3, 3, 1, 1)));
    // Put in order, this covers 1 to 3 on both axes and shares 1 to 2 with a.
    EXPECT_FALSE(a.Overlaps(Rect(3, 3, -2, -2)));
    EXPECT_TRUE(a.Overlaps(Rect(3, 3, -2, -2), true));
}

TEST(MathRect, NormalizedCoordinates) {
    const Rect r(10, 20, 100, 50);
    EXPECT_EQ(Rect::NormalizedToPoint(r, {0.5f, 1}), Vector2(60, 70));
    EXPECT_EQ(Rect::PointToNormalized(r, {60, 70}), Vector2(0.5f, 1));
    // Results are clamped to 0 and 1: x would be (0 - 10) / 100 = -0.1 and y (1000 - 20) / 50 =
    // 19.6.
    EXPECT_EQ(Rect::PointToNormalized(r, {0, 1000}), Vector2(0, 1));
}
