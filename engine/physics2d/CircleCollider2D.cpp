/*
 * Supplies a circle to the 2D physics, reporting radius changes through ShapeChanged.
 */
#include "engine/physics2d/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildShapes(const std::function<Vector2(const Vector2&)>& toBody, const Vector3& scale,
                                   ShapeSink2D& sink) const {
    // toBody maps points, not lengths, so the radius is scaled here. Absolute values let mirrored
    // objects keep their size: radius 0.5 under scale (-3, 2) gives 1.5.
    const float r = std::max(radius_, 0.0f) * std::max(std::fabs(scale.x), std::fabs(scale.y));
    sink.Circle(toBody(offset()), std::max(r, 1e-4f));
}

void CircleCollider2D::Fields(FieldVisitor& v) {
    Collider2D::Fields(v);
    v("radius", radius_);
    if (v.IsWriting()) ShapeChanged();
}

}  // namespace engine
