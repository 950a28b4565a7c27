/*
 * Resolves the other side of a collision to its object and transform, preferring the body over the
 * collider and yielding null when neither exists.
 */
#include "engine/physics2d/Collision2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

GameObject* Collision2D::gameObject() const {
    if (rigidbody_) return rigidbody_->gameObject();
    return collider_ ? collider_->gameObject() : nullptr;
}

Transform* Collision2D::transform() const {
    GameObject* go = gameObject();
    return go ? go->transform() : nullptr;
}

}  // namespace engine
