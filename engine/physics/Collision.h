#pragma once
// What a collision message tells its receiver: the other side (collider,
// body, object), where the two touch and how fast they met. Seen from the
// receiver: normals point from the other collider towards this one, and
// relativeVelocity is the other body's velocity minus this body's (static
// sides count as still), taken at the first contact before the solver
// resolved it. Valid for the length of the call.

#include <span>

#include "engine/core/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    float separation = 0.0f;  // negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

class Collision {
public:
    // The other body's object, or the other collider's when it has no body.
    GameObject* gameObject() const;
    Transform* transform() const;
    Collider* collider() const { return collider_; }
    Rigidbody* rigidbody() const { return rigidbody_; }
    const Vector3& relativeVelocity() const { return relativeVelocity_; }
    // Total impulse the contact applied to the receiver during the step.
    const Vector3& impulse() const { return impulse_; }
    int contactCount() const { return static_cast<int>(contacts_.size()); }
    const ContactPoint& GetContact(int index) const { return contacts_[static_cast<size_t>(index)]; }
    std::span<const ContactPoint> contacts() const { return contacts_; }

    Collision(Collider* other, Rigidbody* otherBody, const Vector3& relativeVelocity, const Vector3& impulse,
              std::span<const ContactPoint> contacts)
        : collider_(other), rigidbody_(otherBody), relativeVelocity_(relativeVelocity), impulse_(impulse),
          contacts_(contacts) {}

private:
    Collider* collider_;
    Rigidbody* rigidbody_;
    Vector3 relativeVelocity_;
    Vector3 impulse_;
    std::span<const ContactPoint> contacts_;
};

}  // namespace engine
