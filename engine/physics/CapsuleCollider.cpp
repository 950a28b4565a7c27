/*
 * Builds a Bullet capsule, or a sphere when no straight part is left, from radius, height, axis
 * and object scale. Setters skip equal values and otherwise call ShapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Vector3.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (height == height_) return;
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    // Clamped before comparing, so 5 on a z capsule counts as no change.
    direction = std::clamp(direction, 0, 2);
    if (direction == direction_) return;
    direction_ = direction;
    ShapeChanged();
}

void CapsuleCollider::SetCenter(const Vector3& center) {
    if (center == center_) return;
    center_ = center;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const Vector3& scale) const {
    const int axis = std::clamp(static_cast<int>(direction_), 0, 2);
    const float along = scale[axis];
    // The cross-section must stay round, so the larger scale of the two other axes sizes the
    // radius.
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float r = std::max(std::max(radius_, 0.0f) * across, 1e-5f);
    // Bullet's capsule length leaves out the caps: height 2 with radius 0.5 gives 1, while height
    // 0.8 gives -0.2, raised to 0.
    const float length = std::max(height_ * along - 2.0f * r, 0.0f);
    if (length <= 0.0f) return std::make_unique<btSphereShape>(r);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, length);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, length);
    return std::make_unique<btCapsuleShape>(r, length);
}

void CapsuleCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("radius", radius_);
    v("height", height_);
    v("direction", direction_);
    v("center", center_);
    if (v.IsWriting()) {
        // The visitor writes the member directly, past the setter's clamp.
        direction_ = std::clamp(static_cast<int>(direction_), 0, 2);
        ShapeChanged();
    }
}

}  // namespace engine
