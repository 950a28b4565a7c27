/*
 * Turns a radius and a centre into a Bullet sphere. The setters and a writing field visit report
 * changes through ShapeChanged, while MakeShape derives the scaled radius on demand.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Vector3.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

void SphereCollider::SetCenter(const Vector3& center) {
    if (center == center_) return;
    center_ = center;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const Vector3& scale) const {
    // Radius 0.5 under scale (1, 3, 2) gives 1.5; a negative radius counts as zero.
    const float r = std::max(radius_, 0.0f) * std::max({scale.x, scale.y, scale.z});
    return std::make_unique<btSphereShape>(std::max(r, 1e-5f));
}

void SphereCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("radius", radius_);
    v("center", center_);
    if (v.IsWriting()) ShapeChanged();
}

}  // namespace engine
