#pragma once
// A capsule around `center`: `height` is the full length including both
// caps, along the local axis `direction` (0 = x, 1 = y, 2 = z). A height below
// twice the radius gives a sphere.

#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;

    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    void SetDirection(int direction);
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);

    void Fields(FieldVisitor& v) override;

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;
    Vector3 LocalCenter() const override { return center_; }

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int32_t direction_ = 1;
    Vector3 center_;
};

}  // namespace engine
