// Rect transform layout: anchors, pivots, size deltas, and the canvas that
// sizes itself to the screen so that world positions are screen pixels.

#include <cmath>

#include "engine/core/Quaternion.h"
#include "UITestSupport.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace {

using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// Checks how a rectangle's place and size follow from its anchors, pivot, size delta and parent. A
// rectangle is as large as its anchor span in the parent plus its size delta, and its anchored
// position runs from the anchors to its pivot. The canvas is the root of each chain: it takes its
// scale from the screen in Frame, so a test that changes the screen size or the scaler runs a
// frame before reading. Child rectangles need no frame and answer correctly right after a change.
class UIRectTransform : public presentation_test::UITest {};

TEST_F(UIRectTransform, CanvasCoversTheScreenInPixels) {
    Frame();
    auto* rt = canvas->rectTransform();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    EXPECT_EQ(rt->rect().size(), Vector2(1080, 1920));
    EXPECT_EQ(rt->position(), Vector3(540, 960, 0));
    // Half the pixels of the reference resolution: everything at half scale.
    engine::Screen::SetSize(540, 960);
    Frame();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    // The size stays in canvas units: 540 pixels at scale 0.5 are still 1080 units.
    EXPECT_EQ(rt->rect().size(), Vector2(1080, 1920));
    auto* top = Rect("top", root(), {0.5f, 1}, {0.5f, 1}, {0, -100}, {200, 100});
    EXPECT_NEAR(top->position().x, 270.0f, 1e-4f);
    // The offset of 100 units below the top edge shrinks to 50 pixels.
    EXPECT_NEAR(top->position().y, 960.0f - 50.0f, 1e-4f);
}

TEST_F(UIRectTransform, ScalerMatchesWidthOrHeight) {
    engine::Screen::SetSize(1536, 2048);  // a tablet: wider than the reference
    scaler->matchWidthOrHeight = 0.0f;
    Frame();
    EXPECT_NEAR(canvas->scaleFactor(), 1536.0f / 1080.0f, 1e-5f);
    scaler->matchWidthOrHeight = 1.0f;
    Frame();
    EXPECT_NEAR(canvas->scaleFactor(), 2048.0f / 1920.0f, 1e-5f);
    scaler->matchWidthOrHeight = 0.5f;
    Frame();
    // Halfway is the geometric mean of the two ratios: 1.422 and 1.067 give about 1.232, where a
    // plain average would give 1.244.
    EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(1536.0f / 1080.0f * 2048.0f / 1920.0f), 1e-5f);
}

TEST_F(UIRectTransform, AnchorsAndPivotsPlaceChildrenInTheParent) {
    Frame();
    // Its pivot is in the middle, so local positions inside it run from -200 to 200 and from -100
    // to 100. The corner case thus lands at (200 - 10, 100 - 10), and anchors spanning 0.25 of the
    // width give 100 units.
    auto* panel = Rect("panel", root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Vector3 local;      // expected local position
        Vector2 rectSize;   // expected size
    };
    const Case cases[] = {
        // Stretched with a 10-unit margin all round.
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {0, 0, 0}, {380, 180}},
        // Top right corner, pivot on the corner, 10 in from both edges.
        {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {190, 90, 0}, {50, 50}},
        // Bottom edge, full width, pivot at the bottom.
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 40}, {0, -95, 0}, {400, 40}},
        // Left third of the width.
        {{0, 0}, {0.25f, 1}, {0, 0.5f}, {0, 0}, {0, 0}, {-200, 0, 0}, {100, 200}},
    };
    for (const Case& c : cases) {
        auto* child = Rect("child", panel, c.anchorMin, c.anchorMax, c.position, c.size, c.pivot);
        EXPECT_EQ(child->localPosition(), c.local);
        EXPECT_EQ(child->rect().size(), c.rectSize);
        // The rectangle is measured from its own pivot: a pivot of 1 on a width of 50 starts at
        // -50.
        EXPECT_EQ(child->rect().x, -c.pivot.x * c.rectSize.x);
    }
}

TEST_F(UIRectTransform, ChildrenFollowWhenTheParentChangesSize) {
    Frame();
    auto* panel = Rect("panel", root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    auto* fill = Rect("fill", panel, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* corner = Rect("corner", fill, {1, 0}, {1, 0}, {0, 0}, {10, 10});
    // Resized without a Frame, so the new size has to reach the child and the grandchild by the
    // time they are read.
    panel->SetSizeDelta({600, 300});
    EXPECT_EQ(fill->rect().size(), Vector2(600, 300));
    EXPECT_EQ(corner->localPosition(), Vector3(300, -150, 0));
    EXPECT_EQ(corner->position(), Vector3(540 + 300, 960 - 150, 0));
}

TEST_F(UIRectTransform, MovingTheTransformMovesTheAnchoredPosition) {
    Frame();
    auto* button = Rect("button", root(), {0.5f, 0}, {0.5f, 0}, {0, 200}, {300, 100});
    EXPECT_EQ(button->position(), Vector3(540, 200, 0));
    button->SetPosition({600, 500, 0});  // world = screen pixels
    // The anchor is the middle of the bottom edge at (540, 0), which leaves (60, 500).
    EXPECT_EQ(button->anchoredPosition(), Vector2(60, 500));
    button->SetAnchoredPosition3D({0, 100, -5});
    // Local positions count from the canvas centre, 960 above the anchor; z is passed on
    // unchanged.
    EXPECT_EQ(button->localPosition(), Vector3(0, 100 - 960, -5));
    EXPECT_EQ(button->anchoredPosition3D(), Vector3(0, 100, -5));
}

TEST_F(UIRectTransform, OffsetsAndSizeWithAnchors) {
    Frame();
    auto* bar = Rect("bar", root(), {0, 1}, {1, 1}, {0, 0}, {0, 100}, {0.5f, 1});
    EXPECT_EQ(bar->offsetMin(), Vector2(0, -100));
    EXPECT_EQ(bar->offsetMax(), Vector2(0, 0));
    bar->SetOffsetMin({20, -150});
    // The left edge moves in by 20 and the bottom goes down to 150, while the top right corner
    // stays put: 1080 - 20 = 1060 wide.
    EXPECT_EQ(bar->rect().size(), Vector2(1060, 150));
    EXPECT_EQ(bar->offsetMax(), Vector2(0, 0));
    bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    // The anchors still span the full 1080, so the size delta has to make up the difference of
    // -580.
    EXPECT_EQ(bar->rect().width, 500.0f);
}

TEST_F(UIRectTransform, WorldCornersFollowRotationAndScale) {
    Frame();
    auto* r = Rect("r", root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    r->SetLocalRotation(engine::Quaternion::Euler(0, 0, 90));
    r->SetLocalScale({2, 2, 1});
    Vector3 c[4];
    r->GetWorldCorners(c);
    // Bottom-left (−100, −50) turned a quarter counter-clockwise and doubled.
    EXPECT_NEAR(c[0].x, 540 + 100, 1e-3f);
    // The turn takes (-100, -50) to (50, -100), and the scale makes that (100, -200). Corner 0 is
    // the rectangle's own bottom left, wherever it ends up on screen.
    EXPECT_NEAR(c[0].y, 960 - 200, 1e-3f);
    // Turned and doubled, the shape reaches 100 to each side and 200 up and down. Both points
    // would give the opposite answer if the rotation were ignored.
    EXPECT_TRUE(r->ContainsWorldPoint({540 + 90, 960 + 190}));
    EXPECT_FALSE(r->ContainsWorldPoint({540 + 190, 960}));
}

TEST_F(UIRectTransform, ReparentingKeepsTheWorldPlace) {
    Frame();
    auto* a = Rect("a", root(), {0, 0}, {0, 0}, {100, 100}, {50, 50});
    auto* b = Rect("b", root(), {1, 1}, {1, 1}, {-200, -200}, {100, 100});
    const Vector3 before = a->position();
    // The true keeps the world place, so the anchored position must change while the anchors stay
    // at (0, 0).
    a->SetParent(b, true);
    EXPECT_EQ(a->position(), before);
    // Relative to b's bottom-left corner, where a is anchored now.
    EXPECT_EQ(a->anchoredPosition(), Vector2(100 - 880 + 50, 100 - 1720 + 50));
}

}  // namespace
