/*
 * Supplies a rectangle to the 2D physics as one four-point polygon. Size changes, whether from the
 * setter or a writing field visit, go through ShapeChanged.
 */
#include "engine/physics2d/BoxCollider2D.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

void BoxCollider2D::SetSize(const Vector2& size) {
    if (size == size_) return;
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::BuildShapes(const std::function<Vector2(const Vector2&)>& toBody, const Vector3&,
                                ShapeSink2D& sink) const {
    // Half extents ignore the sign of the size: (-2, 1) gives 1 and 0.5, as (2, 1) does. The scale
    // parameter stays unnamed because toBody already applies it.
    const float hx = std::fabs(size_.x) * 0.5f, hy = std::fabs(size_.y) * 0.5f;
    const Vector2 o = offset();
    const Vector2 corners[4] = {toBody(o + Vector2(-hx, -hy)), toBody(o + Vector2(hx, -hy)),
                                toBody(o + Vector2(hx, hy)), toBody(o + Vector2(-hx, hy))};
    sink.Polygon(corners, 4);
}

void BoxCollider2D::Fields(FieldVisitor& v) {
    Collider2D::Fields(v);
    v("size", size_);
    if (v.IsWriting()) ShapeChanged();
}

}  // namespace engine
