/*
 * Turns a box's size and centre into a Bullet shape; a changed value from a setter, or any load
 * through Fields, ends in ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Vector3.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& size) {
    if (size == size_) return;
    size_ = size;
    ShapeChanged();
}

void BoxCollider::SetCenter(const Vector3& center) {
    if (center == center_) return;
    center_ = center;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const Vector3& scale) const {
    // Flat boxes keep a hair of thickness; the solver needs a volume.
    auto half = [](float size, float s) { return std::max(std::fabs(size) * s * 0.5f, 1e-4f); };
    // Bullet takes half extents: size 2 at scale 3 gives 3, and size 0 gives 0.0001. A negative
    // size acts like its positive.
    return std::make_unique<btBoxShape>(btVector3(half(size_.x, scale.x), half(size_.y, scale.y), half(size_.z, scale.z)));
}

void BoxCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("size", size_);
    v("center", center_);
    if (v.IsWriting()) ShapeChanged();
}

}  // namespace engine
