/*
 * Finds places where the in-play HUD covers something the player needs to see. The game scene is
 * laid out once per process for each sample screen and its drawn rectangles are kept; then each
 * stage is shown, its colliders and rope anchors are projected through the fitted camera, and the
 * convex hull of each is tested against the rectangles of the same screen. Both halves use the one
 * global runtime, so the layouts must be finished before a stage is shown, and only plain copies
 * pass from one half to the other.
 */
#include "tools/check/HudOverlap.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectReader.h"
#include "engine/core/Rect.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/panels/GamePanel.h"
#include "framework/panels/TitlePanel.h"
#include "game/ropes/BaseRope.h"
#include "game/stages/Stage.h"
#include "game/stages/ViewFitter.h"
#include "services/ads/DisplayMetricsUtil.h"
#include "services/ads/DummyBannerView.h"

namespace check {
namespace {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

// Screens a player may hold: insets are the unsafe edges (left, bottom,
// right, top) in pixels; dpi sets the banner's size in pixels.
struct ScreenShape {
    const char* name;
    int width, height;
    std::array<float, 4> insets;
    float dpi;
};
constexpr ScreenShape kScreens[] = {
    {"9:16 1080x1920", 1080, 1920, {0, 0, 0, 0}, 440.0f},
    {"tall notched 1080x2340", 1080, 2340, {0, 60, 0, 110}, 440.0f},
    {"3:4 1536x2048", 1536, 2048, {0, 0, 0, 0}, 320.0f},
};
constexpr size_t kScreenCount = sizeof kScreens / sizeof kScreens[0];

// The hook a rope builds at its own position is a cube about this wide.
constexpr float kAnchorHalfSize = 0.8f;

struct HudElement {
    std::string name;
    Rect rect;  // screen pixels, origin bottom left
    // Set for title panel elements, which are left out for stages that slide into view.
    bool titleOnly = false;
};

struct HudLayout {
    std::vector<HudElement> elements;
    std::string error;
};

// Names an object by its place below root, such as "Targets/BasePin0". It climbs from the object
// and puts each parent's name in front; root itself is not part of the path, so root gives an
// empty text.
std::string PathBelow(const engine::Transform* t, const engine::Transform* root) {
    std::string path;
    for (; t && t != root; t = t->parent())
        path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
    return path;
}

std::optional<Rect> ScreenRect(const engine::RectTransform* rt) {
    if (!rt) return std::nullopt;
    Vector3 c[4];
    rt->GetWorldCorners(c);
    // Corners may come in any order or be rotated, so the smallest and largest coordinates are
    // taken, which gives the upright box around them.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Anything thinner than one pixel either way counts as not drawn, which also drops empty
    // graphics.
    if (x1 - x0 < 1.0f || y1 - y0 < 1.0f) return std::nullopt;
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

Rect Union(const Rect& a, const Rect& b) {
    return Rect::MinMaxRect(std::min(a.xMin(), b.xMin()), std::min(a.yMin(), b.yMin()), std::max(a.xMax(), b.xMax()),
                            std::max(a.yMax(), b.yMax()));
}

// A panel's elements: each child with something drawn below it, as the
// union of its drawn rectangles. Full-screen children (touch areas, dimmers)
// are not HUD.
void CollectPanel(engine::Transform* panel, bool titleOnly, float screenArea, std::vector<HudElement>& out) {
    for (int i = 0; i < panel->childCount(); ++i) {
        engine::Transform* child = panel->GetChild(i);
        std::optional<Rect> all;
        for (engine::Graphic* g : child->gameObject()->GetComponentsInChildren<engine::Graphic>(true)) {
            const std::optional<Rect> r = ScreenRect(g->rectTransform());
            if (!r) continue;
            all = all ? Union(*all, *r) : *r;
        }
        // Covering more than half the screen marks a child as a backdrop: on 1080x1920 that is
        // over 1,036,800 square pixels. The area is that of the union, so small graphics set far
        // apart can add up to it as well.
        if (!all || all->width * all->height > 0.5f * screenArea) continue;
        out.push_back({panel->gameObject()->name() + "/" + child->gameObject()->name(), *all, titleOnly});
    }
}

// The game scene laid out on one screen.
HudLayout LayOut(const ScreenShape& s) {
    HudLayout layout;
    engine::Runtime::Reset();
    engine::Resources::UnloadAll();
    engine::Screen::SetSize(s.width, s.height);
    engine::Screen::SetSafeAreaInsets(s.insets[0], s.insets[1], s.insets[2], s.insets[3]);
    engine::Screen::SetDpi(s.dpi);
    Lumetta::Ads::DisplayMetricsUtil::Reset();
    engine::SceneManager::SetLoader(&engine::ObjectReader::LoadSceneByName);
    if (!engine::SceneManager::LoadSceneImmediate("Game")) {
        layout.error = "the game scene cannot be loaded";
        return layout;
    }
    // The rectangles are read only after a few frames, so components that place themselves while
    // running have had their turn.
    for (int i = 0; i < 3; ++i) engine::Runtime::Get().Frame(1.0f / 60.0f);
    const float area = static_cast<float>(s.width) * static_cast<float>(s.height);
    if (auto* game = engine::FindObjectOfType<GamePanel>(true)) CollectPanel(game->transform(), false, area, layout.elements);
    else layout.error = "the game scene has no GamePanel";
    // A missing title panel is no error, unlike a missing game panel; the layout then simply has
    // no title elements.
    if (auto* title = engine::FindObjectOfType<Tavrin::TitlePanel>(true))
        CollectPanel(title->transform(), true, area, layout.elements);
    // The banner strip across the bottom of the safe area, as tall as the
    // dummy banner on that screen.
    const Rect safe = engine::Screen::safeArea();
    const float bannerHeight = Lumetta::Ads::DisplayMetricsUtil::DpToPx(Lumetta::Ads::DummyBannerView::HeightDp);
    // The strip starts at the screen's lower edge and so takes in the unsafe part: on the tall
    // notched screen it reaches from 0 to 60 pixels plus the banner's height.
    layout.elements.push_back({"banner", Rect::MinMaxRect(0.0f, 0.0f, static_cast<float>(s.width), safe.yMin() + bannerHeight), false});
    // The names and rectangles are copies by now, so the world they came from can be dropped for
    // the next screen.
    engine::Runtime::Reset();
    engine::Resources::UnloadAll();
    engine::Screen::Reset();
    Lumetta::Ads::DisplayMetricsUtil::Reset();
    return layout;
}

// Built at the first call and kept for the life of the process, so checking many stages loads the
// game scene once per screen only. That first call resets the runtime and destroys any stage on
// show.
const std::array<HudLayout, kScreenCount>& Layouts() {
    static const std::array<HudLayout, kScreenCount> layouts = [] {
        std::array<HudLayout, kScreenCount> all;
        for (size_t i = 0; i < kScreenCount; ++i) all[i] = LayOut(kScreens[i]);
        return all;
    }();
    return layouts;
}

// A stage object as world points whose screen image's convex hull is what
// the HUD must not cover.
struct Shape {
    std::string name;
    std::vector<Vector3> corners;
};

std::vector<Vector3> BoxCorners(const Vector3& lo, const Vector3& hi) {
    std::vector<Vector3> c;
    // The three low bits of i choose the x, y and z side: i = 5 (binary 101) gives hi.x, lo.y,
    // hi.z.
    for (int i = 0; i < 8; ++i)
        c.push_back({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
    return c;
}

std::vector<Shape> StageShapes(Stage* stage) {
    std::vector<Shape> shapes;
    engine::Transform* root = stage->transform();
    const int ropeLayer = engine::LayerMask::NameToLayer("Rope");
    for (engine::Collider* c : stage->gameObject()->GetComponentsInChildren<engine::Collider>(false)) {
        // Triggers and colliders on the Rope layer are not counted; ropes are represented by their
        // anchors further down.
        if (c->isTrigger() || c->gameObject()->layer() == ropeLayer) continue;
        Shape s{PathBelow(c->transform(), root), {}};
        // A box's corners are transformed one by one, so a turned box keeps its true outline.
        // Other colliders use their world bounds, which can be larger than the shape and so report
        // an overlap slightly early.
        if (auto* box = dynamic_cast<engine::BoxCollider*>(c)) {
            const Vector3 half = box->size() * 0.5f;
            for (const Vector3& p : BoxCorners(box->center() - half, box->center() + half))
                s.corners.push_back(c->transform()->TransformPoint(p));
        } else {
            const engine::ColliderBounds b = c->bounds();
            s.corners = BoxCorners(b.min(), b.max());
        }
        shapes.push_back(std::move(s));
    }
    for (BaseRope* rope : stage->gameObject()->GetComponentsInChildren<BaseRope>(false)) {
        const Vector3 p = rope->transform()->position();
        // Flat in z, so the eight corners are four points, each given twice. The hull drops the
        // repeats.
        const Vector3 h(kAnchorHalfSize, kAnchorHalfSize, 0.0f);
        shapes.push_back({PathBelow(rope->transform(), root) + " (anchor)", BoxCorners(p - h, p + h)});
    }
    return shapes;
}

// Twice the signed area of the triangle o, a, b: positive when the turn is to the left. For (0,0),
// (1,0), (0,1) it is 1.
float Cross(const Vector2& o, const Vector2& a, const Vector2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Monotone chain: the points are sorted from left to right, the lower edge is built forwards and
// the upper edge backwards, each point that makes no left turn being dropped. The result runs
// counterclockwise, without repeats or points in the middle of an edge. Fewer than three points
// come back sorted only.
std::vector<Vector2> Hull(std::vector<Vector2> p) {
    std::sort(p.begin(), p.end(), [](const Vector2& a, const Vector2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (p.size() < 3) return p;
    std::vector<Vector2> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // t keeps the backward pass from removing points of the finished lower edge.
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    // The backward pass ends on the starting point, which is already in the list, so the last
    // entry is cut off.
    h.resize(k - 1);
    return h;
}

// Separating axes: the rectangle's two and the hull's edge normals.
bool Overlaps(const std::vector<Vector2>& hull, const Rect& r) {
    if (hull.empty()) return false;
    const Vector2 rc[4] = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    std::vector<Vector2> axes = {{1, 0}, {0, 1}};
    for (size_t i = 0; i < hull.size(); ++i) {
        const Vector2 e = hull[(i + 1) % hull.size()] - hull[i];
        // The edge turned by 90 degrees. It needs no unit length, because both shapes are measured
        // along the same axis and only compared with each other.
        axes.push_back({-e.y, e.x});
    }
    for (const Vector2& a : axes) {
        // Each range starts inverted, so the first point sets both of its ends.
        float h0 = std::numeric_limits<float>::max(), h1 = -h0, r0 = h0, r1 = -h0;
        for (const Vector2& p : hull) {
            const float d = p.x * a.x + p.y * a.y;
            h0 = std::min(h0, d);
            h1 = std::max(h1, d);
        }
        for (const Vector2& p : rc) {
            const float d = p.x * a.x + p.y * a.y;
            r0 = std::min(r0, d);
            r1 = std::max(r1, d);
        }
        // One axis with a gap proves the shapes apart. Touching counts as apart: a hull ending at
        // x = 100 is clear of a rectangle starting there.
        if (h1 <= r0 || r1 <= h0) return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> FindHudOverlaps(const app::StageEntry& entry) {
    std::vector<std::string> found;
    // Taken before the stage is shown, since building the layouts resets the runtime.
    const auto& layouts = Layouts();
    for (const HudLayout& l : layouts)
        if (!l.error.empty()) return {l.error};

    std::string error;
    if (!app::StageSim::Show(entry, 0.0f, error)) return {"the stage cannot be built: " + error};
    Stage* stage = engine::FindObjectOfType<Stage>();
    engine::Camera* camera = engine::Camera::main();
    if (!stage || !camera) return {"the stage or its camera is missing"};
    const auto* fitter = camera->gameObject()->GetComponent<ViewFitter>();
    // Kept because the loop overwrites the camera's field of view. Each screen is fitted from this
    // value, or the fittings would pile up from screen to screen.
    const float baseFov = camera->fieldOfView();
    // World points do not depend on the screen, so they are gathered once and only projected again
    // for each size.
    const std::vector<Shape> shapes = StageShapes(stage);

    for (size_t i = 0; i < kScreenCount; ++i) {
        const ScreenShape& s = kScreens[i];
        // The size must be set before projecting, so that the pixels are on the same scale as the
        // cached rectangles.
        engine::Screen::SetSize(s.width, s.height);
        camera->SetFieldOfView(fitter ? ViewFitter::FittedFieldOfView(baseFov, s.width, s.height, fitter->addFieldOfView)
                                      : baseFov);
        for (const Shape& shape : shapes) {
            std::vector<Vector2> points;
            for (const Vector3& p : shape.corners) {
                const Vector3 sp = camera->WorldToScreenPoint(p);
                points.push_back({sp.x, sp.y});
            }
            const std::vector<Vector2> hull = Hull(points);
            for (const HudElement& e : layouts[i].elements) {
                if (e.titleOnly && entry.slidesIn()) continue;
                if (Overlaps(hull, e.rect)) found.push_back(shape.name + " under " + e.name + " on " + s.name);
            }
        }
    }
    camera->SetFieldOfView(baseFov);
    engine::Screen::Reset();
    engine::Runtime::Reset();
    engine::Resources::UnloadAll();
    return found;
}

}  // namespace check
