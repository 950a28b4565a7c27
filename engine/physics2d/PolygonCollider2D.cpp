/*
 * Stores closed outlines in local space and turns them into triangles. Changing the paths, through
 * the setters or a writing field visitor, ends in ShapeChanged(), which marks the collider's shape
 * as changed. BuildShapes then adds the offset, has Triangulate cut one outline at a time and
 * hands the sink three corners per triangle. As the paths are cut separately, one lying inside
 * another adds triangles and makes no hole.
 */
#include "engine/physics2d/PolygonCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

PolygonCollider2D::PolygonCollider2D() : paths_(1) {}

void PolygonCollider2D::SetPathCount(int count) {
    paths_.resize(static_cast<size_t>(std::max(count, 0)));
    ShapeChanged();
}

// An index out of range gives the shared empty outline, so the reference is valid either way. A
// reference to a real path can dangle once SetPathCount or SetPath resizes the list.
const std::vector<Vector2>& PolygonCollider2D::GetPath(int index) const {
    static const std::vector<Vector2> none;
    if (index < 0 || static_cast<size_t>(index) >= paths_.size()) return none;
    return paths_[static_cast<size_t>(index)].points;
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
    if (index < 0) return;
    // A gap is filled with empty paths: index 3 on a collider with one path leaves paths 1 and 2
    // empty.
    if (static_cast<size_t>(index) >= paths_.size()) paths_.resize(static_cast<size_t>(index) + 1);
    paths_[static_cast<size_t>(index)].points = std::move(points);
    ShapeChanged();
}

namespace {

float Cross(const Vector2& o, const Vector2& a, const Vector2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Needs a, b, c counter-clockwise. Points on an edge count as inside.
bool InTriangle(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

}  // namespace

std::vector<int> PolygonCollider2D::Triangulate(const std::vector<Vector2>& outline) {
    std::vector<int> out;
    const int n = static_cast<int>(outline.size());
    if (n < 3) return out;
    // Ear clipping on a counter-clockwise copy of the index ring.
    float area = 0.0f;
    // The shoelace sum is twice the signed area, positive when counter-clockwise: the unit square
    // (0,0), (1,0), (1,1), (0,1) gives 2.
    for (int i = 0; i < n; ++i) {
        const Vector2& a = outline[static_cast<size_t>(i)];
        const Vector2& b = outline[static_cast<size_t>((i + 1) % n)];
        area += a.x * b.y - b.x * a.y;
    }
    std::vector<int> ring(static_cast<size_t>(n));
    // A clockwise outline is walked backwards, 3, 2, 1, 0 for four corners, while the indices
    // still refer to the caller's order.
    for (int i = 0; i < n; ++i) ring[static_cast<size_t>(i)] = area >= 0.0f ? i : n - 1 - i;
    auto at = [&](size_t k) -> const Vector2& { return outline[static_cast<size_t>(ring[k])]; };
    size_t guard = 0;
    // An outline that crosses itself may run out of ears, so the rounds are capped, at 100 for
    // five corners; the triangles cut so far are kept.
    for (size_t i = 0; ring.size() > 3 && guard < 4 * static_cast<size_t>(n) * static_cast<size_t>(n);) {
        ++guard;
        const size_t m = ring.size();
        const size_t prev = (i + m - 1) % m, next = (i + 1) % m;
        const Vector2 &a = at(prev), &b = at(i), &c = at(next);
        const float turn = Cross(a, b, c);
        bool ear = turn > 0.0f;
        for (size_t k = 0; ear && k < m; ++k) {
            if (k == prev || k == i || k == next) continue;
            const Vector2& p = at(k);
            // Corners at the same place as one of the ear's own would pass the inclusive inside
            // test and block the ear.
            if ((p.x == a.x && p.y == a.y) || (p.x == b.x && p.y == b.y) || (p.x == c.x && p.y == c.y)) continue;
            if (InTriangle(p, a, b, c)) ear = false;
        }
        // A zero turn is a straight or doubled corner: it leaves the ring without giving a
        // triangle.
        if (ear || turn == 0.0f) {
            if (ear) out.insert(out.end(), {ring[prev], ring[i], ring[next]});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            if (i >= ring.size()) i = 0;
        } else {
            i = (i + 1) % m;
        }
    }
    if (ring.size() == 3 && Cross(at(0), at(1), at(2)) > 0.0f) out.insert(out.end(), {ring[0], ring[1], ring[2]});
    return out;
}

void PolygonCollider2D::BuildShapes(const std::function<Vector2(const Vector2&)>& toBody, const Vector3&,
                                    ShapeSink2D& sink) const {
    const Vector2 o = offset();
    std::vector<Vector2> outline;
    for (const Path& path : paths_) {
        outline.clear();
        for (const Vector2& p : path.points) outline.push_back(p + o);
        const std::vector<int> triangles = Triangulate(outline);
        for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
            const Vector2 corners[3] = {toBody(outline[static_cast<size_t>(triangles[t])]),
                                        toBody(outline[static_cast<size_t>(triangles[t + 1])]),
                                        toBody(outline[static_cast<size_t>(triangles[t + 2])])};
            sink.Polygon(corners, 3);
        }
    }
}

void PolygonCollider2D::Fields(FieldVisitor& v) {
    Collider2D::Fields(v);
    v("paths", paths_);
    // The visitor wrote into the paths directly, past the setters.
    if (v.IsWriting()) ShapeChanged();
}

}  // namespace engine
