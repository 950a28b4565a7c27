#pragma once
// Base of the 3D colliders. A collider joins the nearest enabled Rigidbody on
// its object or an ancestor (several colliders then form one compound body);
// without one it is static. Triggers report overlaps instead of colliding.
// Shapes follow the lossy scale of their object. Changes (size, trigger
// flag, enabled, material) take effect at once, for queries as for the next
// step.

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/ColliderBounds.h"
#include "engine/physics/PhysicMaterial.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class Rigidbody;

class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // The material is shared: changing it changes every collider that uses it.
    PhysicMaterial* sharedMaterial() const { return material_.get(); }
    void SetSharedMaterial(PhysicMaterial* material);
    PhysicMaterial* material() const { return sharedMaterial(); }
    void SetMaterial(PhysicMaterial* material) { SetSharedMaterial(material); }

    // The body this collider is part of, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape (empty at the object's position while
    // the collider is off).
    ColliderBounds bounds() const;

    void Fields(FieldVisitor& v) override;

protected:
    Collider();
    void OnEnable() override;
    void OnDisable() override;

    // The shape in the collider's own frame, sized by the object's lossy
    // scale (absolute values).
    virtual std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const = 0;
    // Where the shape sits in the object's local (scaled) space.
    virtual Vector3 LocalCenter() const { return Vector3::zero; }
    // Subclasses call this when a size parameter changes.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    bool isTrigger_ = false;
    Ref<PhysicMaterial> material_;

    // Physics-world state.
    bool joined_ = false;
    size_t worldIndex_ = 0;
    Rigidbody* body_ = nullptr;  // the body this collider is built into
    // The nearest joined body above, kept until a parent or a body changes.
    mutable Rigidbody* foundBody_ = nullptr;
    mutable uint64_t foundHierarchy_ = ~uint64_t{0};
    mutable uint64_t foundBodies_ = ~uint64_t{0};
    uint8_t placement_ = 0;      // 0 nowhere, 1 in body_'s compound, 2 its own object
    int childIndex_ = -1;        // place in the body's compound shape
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // static colliders and triggers
    bool objectInWorld_ = false;
    bool shapeDirty_ = true;
    bool builtTrigger_ = false;
    Vector3 builtScale_;
    Vector3 localPosition_;  // the shape's pose relative to its body's object (rotated frame)
    Quaternion localRotation_;
    uint64_t seenPose_ = ~uint64_t{0};
    int seenLayer_ = -1;
};

}  // namespace engine
