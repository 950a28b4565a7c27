#pragma once
// Base of the 2D colliders. Shapes lie in the object's x-y plane and follow
// its scale; a collider joins the nearest enabled Rigidbody2D on its object
// or an ancestor, else it is static. Triggers report overlaps instead of
// colliding. Changes take effect at once, for queries as for the next step.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics2d/PhysicsMaterial2D.h"

class b2Fixture;

namespace engine {

class Rigidbody2D;

// Receives the shapes a collider is made of, in body-local coordinates.
class ShapeSink2D {
public:
    virtual ~ShapeSink2D() = default;
    virtual void Circle(const Vector2& center, float radius) = 0;
    // Convex, at most 8 points; degenerate ones are dropped by the sink.
    virtual void Polygon(const Vector2* points, int count) = 0;
};

class Collider2D : public Behaviour {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    const Vector2& offset() const { return offset_; }
    void SetOffset(const Vector2& offset);
    PhysicsMaterial2D* sharedMaterial() const { return material_.get(); }
    void SetSharedMaterial(PhysicsMaterial2D* material);

    // The body this collider is part of, or null when static.
    Rigidbody2D* attachedRigidbody() const;
    // Whether the world point lies inside the shape.
    bool OverlapPoint(const Vector2& point) const;

    void Fields(FieldVisitor& v) override;

protected:
    Collider2D();
    void OnEnable() override;
    void OnDisable() override;

    // Emits the shape; `toBody` maps collider-local points (scaled by the
    // object) to the body's frame, `scale` is the object's lossy scale.
    virtual void BuildShapes(const std::function<Vector2(const Vector2&)>& toBody, const Vector3& scale,
                             ShapeSink2D& sink) const = 0;
    void ShapeChanged();

private:
    friend class PhysicsWorld2D;

    bool isTrigger_ = false;
    Vector2 offset_;
    Ref<PhysicsMaterial2D> material_;

    // Physics-world state.
    bool joined_ = false;
    size_t worldIndex_ = 0;
    Rigidbody2D* body_ = nullptr;
    bool placed_ = false;
    bool dirty_ = true;
    std::vector<b2Fixture*> fixtures_;
    uint64_t seenPose_ = ~uint64_t{0};
    int seenLayer_ = -1;
    Vector2 relPosition_;
    float relAngle_ = 0.0f;
    Vector3 relScale_;
};

}  // namespace engine
