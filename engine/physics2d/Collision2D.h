#pragma once
// What a 2D collision message tells its receiver. Seen from the receiver:
// normals point from the other collider towards this one; relativeVelocity
// is the other body's velocity minus this body's, taken before the step
// that brought them together. Valid for the length of the call.

#include <span>

#include "engine/core/Vector2.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;
    float separation = 0.0f;
    Collider2D* collider = nullptr;       // this side
    Collider2D* otherCollider = nullptr;  // the other side
};

class Collision2D {
public:
    // The other body's object, or the other collider's when it has no body.
    GameObject* gameObject() const;
    Transform* transform() const;
    // As game programmers know it: `collider` is the incoming one (the other
    // side), `otherCollider` the receiver's own.
    Collider2D* collider() const { return collider_; }
    Rigidbody2D* rigidbody() const { return rigidbody_; }
    Collider2D* otherCollider() const { return self_; }
    Rigidbody2D* otherRigidbody() const { return selfBody_; }
    const Vector2& relativeVelocity() const { return relativeVelocity_; }
    int contactCount() const { return static_cast<int>(contacts_.size()); }
    const ContactPoint2D& GetContact(int index) const { return contacts_[static_cast<size_t>(index)]; }
    std::span<const ContactPoint2D> contacts() const { return contacts_; }

    Collision2D(Collider2D* self, Rigidbody2D* selfBody, Collider2D* other, Rigidbody2D* otherBody,
                const Vector2& relativeVelocity, std::span<const ContactPoint2D> contacts)
        : self_(self), selfBody_(selfBody), collider_(other), rigidbody_(otherBody), relativeVelocity_(relativeVelocity),
          contacts_(contacts) {}

private:
    Collider2D* self_;
    Rigidbody2D* selfBody_;
    Collider2D* collider_;
    Rigidbody2D* rigidbody_;
    Vector2 relativeVelocity_;
    std::span<const ContactPoint2D> contacts_;
};

}  // namespace engine
