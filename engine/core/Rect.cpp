/*
 * Hit tests and normalized-coordinate mapping for Rect. Both tests compare min and max edges, so
 * OrderMinMax first puts an inverted rectangle's edges in order when the caller allows inverses.
 */
#include "engine/core/Rect.h"

#include "engine/core/Mathf.h"

namespace engine {

namespace {
// The same area with a non-negative size.
Rect OrderMinMax(const Rect& r) {
    return Rect::MinMaxRect(Mathf::Min(r.xMin(), r.xMax()), Mathf::Min(r.yMin(), r.yMax()),
                            Mathf::Max(r.xMin(), r.xMax()), Mathf::Max(r.yMin(), r.yMax()));
}
}  // namespace

bool Rect::Contains(const Vector2& point, bool allowInverse) const {
    // Without allowInverse, a negative width puts xMin above xMax and no point can pass: x 10 with
    // width -4 asks for x >= 10 and x < 6. Reordered, it spans 6 to 10.
    const Rect r = allowInverse ? OrderMinMax(*this) : *this;
    return point.x >= r.xMin() && point.x < r.xMax() && point.y >= r.yMin() && point.y < r.yMax();
}

bool Rect::Overlaps(const Rect& other, bool allowInverse) const {
    const Rect a = allowInverse ? OrderMinMax(*this) : *this;
    const Rect b = allowInverse ? OrderMinMax(other) : other;
    return b.xMax() > a.xMin() && b.xMin() < a.xMax() && b.yMax() > a.yMin() && b.yMin() < a.yMax();
}

Vector2 Rect::NormalizedToPoint(const Rect& rect, const Vector2& normalized) {
    return {Mathf::Lerp(rect.x, rect.xMax(), normalized.x), Mathf::Lerp(rect.y, rect.yMax(), normalized.y)};
}

Vector2 Rect::PointToNormalized(const Rect& rect, const Vector2& point) {
    return {Mathf::InverseLerp(rect.x, rect.xMax(), point.x), Mathf::InverseLerp(rect.y, rect.yMax(), point.y)};
}

}  // namespace engine
