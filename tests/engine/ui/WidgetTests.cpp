// Images that fill part-way, the page-snapping scroll view, layout groups
// and the safe area.

#include <cmath>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"
#include "UITestSupport.h"

namespace {

using engine::Image;
using engine::Vector2;
using engine::Vector3;

// Checks widgets by what they produce: the triangles of filled images and text, and the positions
// that scroll snapping, layout groups and the safe area give to rectangles. Meshes are asked for
// directly through PopulateMesh, so nothing has to be drawn. Scrolling, layout and the safe area
// do their work during Frame, so those tests change something, run frames and then read. Mesh
// vertices are relative to the rectangle's pivot, which is its centre in the mesh tests.
class UIWidgets : public presentation_test::UITest {};

// Adds up the triangles' areas as half the length of each cross product. The absolute value makes
// the winding irrelevant, but overlapping triangles would count twice.
float Area(const engine::UIMesh& m) {
    float a = 0.0f;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vector3 p = m.vertices[m.indices[i]].position, q = m.vertices[m.indices[i + 1]].position,
                      r = m.vertices[m.indices[i + 2]].position;
        a += std::fabs(Vector3::Cross(q - p, r - p).z) * 0.5f;
    }
    return a;
}

TEST_F(UIWidgets, FilledImageCoversItsFillAmountOfTheRectangle) {
    Frame();
    Image* gauge = ImageAt("gauge", root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    gauge->type = engine::ImageType::Filled;
    gauge->SetFillAmount(1.3f);
    // Amounts above 1 are clamped when they are set, so 1.3 reads back as 1.
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 1.0f);
    struct Case {
        engine::FillMethod method;
        int origin;
        float amount;
        float share;  // of the area
    };
    // Radial fills sweep angles as on a square stretched onto the rectangle:
    // 0.7 of a turn from the top leaves two 45° wedges of 1/8 each and an
    // 18° one of 0.5 · 0.5 · tan 18° / 2 uncovered.
    const float seventy = 1.0f - (0.25f + 0.25f * std::tan(18.0f * 3.14159265f / 180.0f) / 2.0f);
    const Case cases[] = {{engine::FillMethod::Horizontal, 0, 0.25f, 0.25f}, {engine::FillMethod::Vertical, 1, 0.6f, 0.6f},
                          {engine::FillMethod::Radial360, 2, 0.7f, seventy},  {engine::FillMethod::Radial360, 0, 0.125f, 0.125f},
                          {engine::FillMethod::Radial180, 0, 0.5f, 0.5f},    {engine::FillMethod::Radial90, 0, 0.5f, 0.5f}};
    for (const Case& c : cases) {
        gauge->fillMethod = c.method;
        gauge->fillOrigin = c.origin;
        gauge->SetFillAmount(c.amount);
        // A new mesh for each case, so the area cannot include triangles from the one before.
        engine::UIMesh mesh;
        gauge->PopulateMesh(mesh);
        EXPECT_NEAR(Area(mesh), 200.0f * 100.0f * c.share, 200.0f * 100.0f * 0.002f)
            << engine::EnumName(c.method) << " " << c.amount;
    }
    gauge->SetFillAmount(0.0f);
    engine::UIMesh empty;
    gauge->PopulateMesh(empty);
    // An amount of zero gives no triangles at all, not flat ones.
    EXPECT_TRUE(empty.indices.empty());
}

TEST_F(UIWidgets, HorizontalFillFromTheLeftEndsAtItsAmount) {
    Frame();
    Image* bar = ImageAt("bar", root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40});
    bar->type = engine::ImageType::Filled;
    bar->fillMethod = engine::FillMethod::Horizontal;
    bar->SetFillAmount(0.5f);
    engine::UIMesh mesh;
    bar->PopulateMesh(mesh);
    // Starts below any real vertex; a mesh without vertices would keep this value and fail the
    // check.
    float right = -1e9f;
    for (const auto& v : mesh.vertices) right = std::max(right, v.position.x);
    EXPECT_FLOAT_EQ(right, 0.0f);  // half of −200 .. 200
}

TEST_F(UIWidgets, ScrollSnapSettlesOnPagesAndTellsWhichOne) {
    Frame();
    auto* view = Rect("view", root(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // Four screens wide and held by its left edge, so page n is shown at x = -1080 * n.
    auto* content = Rect("content", view, {0, 0}, {0, 1}, {0, 0}, {1080 * 4, 0}, {0, 0.5f});
    auto* snap = view->gameObject()->AddComponent<engine::ScrollSnap>();
    snap->content.Reset(content);
    snap->SetPages(4);
    // Four pages have three steps between them, so one step is a third of the scroll range.
    EXPECT_FLOAT_EQ(snap->pageStep(), 1.0f / 3.0f);
    std::vector<int> settled;
    snap->onFinishSnap.Add([&](int page) { settled.push_back(page); });
    snap->GoToPage(2, true);
    EXPECT_EQ(content->anchoredPosition().x, -1080.0f * 2);
    // The immediate jump moves the content at once and does not count as settling; only the
    // animated move below reports its page.
    EXPECT_TRUE(settled.empty());
    snap->GoToPage(1);
    // Enough frames for the animation to finish, after which exactly one notice has come.
    Frame(120);
    EXPECT_EQ(settled, (std::vector<int>{1}));
    EXPECT_NEAR(content->anchoredPosition().x, -1080.0f, 1e-3f);
    EXPECT_NEAR(snap->horizontalNormalizedPosition(), 1.0f / 3.0f, 1e-6f);

    // A short swipe to the left turns one page; a long drag lands on the nearest.
    int dragStarts = 0;
    snap->onStartDrag.Add([&] { ++dragStarts; });
    // The view needs a graphic to be hit by the pointer; a clear one catches drags without
    // showing.
    view->gameObject()->AddComponent<Image>()->SetColor(engine::Color::clear);
    device->MouseDown(800, 900);
    Frame();
    device->MouseMove(600, 900);
    Frame();
    device->MouseUp(600, 900);
    Frame(120);
    EXPECT_EQ(dragStarts, 1);
    // The swipe covers 200 units, far less than half a page, and still turns from page 1 to page
    // 2.
    EXPECT_EQ(settled.back(), 2);
    device->MouseDown(900, 900);
    Frame();
    device->MouseMove(100, 900);
    Frame();
    // The pointer is now off the screen, and the drag goes on regardless.
    device->MouseMove(-500, 900);
    Frame();
    device->MouseUp(-500, 900);
    Frame(120);
    EXPECT_EQ(settled.back(), 3);  // 1400 units of 1080 past page 2, clamped to the last
    EXPECT_EQ(snap->currentPage(), 3);
}

TEST_F(UIWidgets, LayoutGroupPlacesChildrenBySiblingOrder) {
    Frame();
    auto* row = Rect("row", root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 100});
    auto* group = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    group->spacing = 20;
    // The children are packed from the row's left edge at -300, with 20 between them.
    group->childAlignment = engine::TextAnchor::MiddleLeft;
    auto* a = Rect("a", row, {0, 0}, {0, 0}, {0, 0}, {100, 50});
    auto* b = Rect("b", row, {0, 0}, {0, 0}, {0, 0}, {60, 50});
    auto* c = Rect("c", row, {0, 0}, {0, 0}, {0, 0}, {100, 50});
    c->gameObject()->SetActive(false);
    Frame();
    EXPECT_FLOAT_EQ(a->localPosition().x, -300 + 50);
    // Past the first child and the gap, then half its own width to reach its centre: -150.
    EXPECT_FLOAT_EQ(b->localPosition().x, -300 + 100 + 20 + 30);
    b->SetAsFirstSibling();
    // The new sibling order takes effect in the next frame; the narrower child now comes first and
    // shifts the other to -170.
    Frame();
    EXPECT_FLOAT_EQ(b->localPosition().x, -300 + 30);
    EXPECT_FLOAT_EQ(a->localPosition().x, -300 + 60 + 20 + 50);
}

TEST_F(UIWidgets, SafeAreaPullsAFullScreenRectangleInsideTheNotch) {
    // The second value is the bottom inset and the fourth the top one, as the corners below show.
    engine::Screen::SetSafeAreaInsets(0, 60, 0, 90);
    Frame();
    auto* safe = Rect("safe", root(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    safe->gameObject()->AddComponent<engine::SafeArea>();
    Frame();
    Vector3 c[4];
    safe->GetWorldCorners(c);
    EXPECT_NEAR(c[0].y, 60.0f, 1e-3f);
    EXPECT_NEAR(c[2].y, 1920.0f - 90.0f, 1e-3f);
    EXPECT_NEAR(c[2].x, 1080.0f, 1e-3f);
    // The height loses both insets: 1920 - 60 - 90 = 1770.
    EXPECT_EQ(engine::Screen::safeArea(), engine::Rect(0, 60, 1080, 1920 - 150));
    // Clearing the insets must also let the rectangle grow back to the full screen.
    engine::Screen::SetSafeAreaInsets(0, 0, 0, 0);
    Frame();
    safe->GetWorldCorners(c);
    EXPECT_NEAR(c[0].y, 0.0f, 1e-3f);
}

TEST_F(UIWidgets, TextTakesItsRectangleAndDrawsOneQuadPerVisibleLetter) {
    // Letters need a real font, so a machine without one skips the test instead of failing it.
    if (!engine::Font::GetDefault()->valid()) GTEST_SKIP() << "no system fonts";
    Frame();
    auto* rt = Rect("title", root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 400});
    auto* text = rt->gameObject()->AddComponent<engine::Text>();
    text->SetText("Level 3\nPassed!");
    text->fontSize = 80;
    text->alignment = engine::TextAnchor::MiddleCenter;
    EXPECT_EQ(text->layout().lines.size(), 2u);
    engine::UIMesh mesh;
    text->PopulateMesh(mesh);
    // "Level 3" has 6 visible letters and "Passed!" has 7; the space and the line break make no
    // quad. Each quad is two triangles, so 13 * 6 = 78 indices.
    EXPECT_EQ(mesh.indices.size(), 13u * 6u);
    for (const auto& v : mesh.vertices) {
        EXPECT_LE(std::fabs(v.position.x), 400.0f);
        EXPECT_LE(std::fabs(v.position.y), 200.0f);
    }
    rt->SetSizeDelta({200, 400});  // narrower: "Passed!" no longer fits on one line with wrap
    // The text has one line break and so at least two lines; a third can only come from wrapping.
    // The layout is asked again without a frame after the resize.
    EXPECT_GT(text->layout().totalLines, 2);
}

}  // namespace
