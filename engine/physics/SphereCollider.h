#pragma once
// A sphere of `radius` around `center` (object-local). Under a non-uniform
// scale the largest axis scales the radius.

#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    SphereCollider() = default;

    float radius() const { return radius_; }
    void SetRadius(float radius);
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);

    void Fields(FieldVisitor& v) override;

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;
    Vector3 LocalCenter() const override { return center_; }

private:
    float radius_ = 0.5f;
    Vector3 center_;
};

}  // namespace engine
