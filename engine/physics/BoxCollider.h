/*
 * Holds a box's two parameters and hands them to Collider through the MakeShape and LocalCenter
 * overrides.
 */
#pragma once
// A box of full `size` around `center` (object-local).

#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;

    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& size);
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);

    void Fields(FieldVisitor& v) override;

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;
    // Reported apart from the shape, which MakeShape builds around its own origin.
    Vector3 LocalCenter() const override { return center_; }

private:
    // Unscaled; the object's scale enters in MakeShape.
    Vector3 size_ = Vector3::one;
    Vector3 center_;
};

}  // namespace engine
