/*
 * Resolves the other side of a collision to its object and transform.
 */
#include "engine/physics/Collision.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

GameObject* Collision::gameObject() const {
    // The body comes first: with compound bodies the touched collider may sit on a child object.
    if (rigidbody_) return rigidbody_->gameObject();
    return collider_ ? collider_->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    GameObject* go = gameObject();
    return go ? go->transform() : nullptr;
}

}  // namespace engine
