// What the Physics facade asks of the world: the collision world, which
// collider a Bullet object stands for, and where a collider's shape is.
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using bt::Pose;

// Builds the world on first use and syncs it, so a query sees transforms that were moved since the
// last step.
btCollisionWorld* PhysicsWorld::collisionWorld() {
    if (!world_) CreateWorld();
    Sync();
    return world_.get();
}

// The user index tells which type the user pointer holds. For a body, the child index is a
// position in children_, which RebuildBody fills in the same order as the compound.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) const {
    if (object->getUserIndex() == kColliderObject) return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() == kBodyObject) {
        const auto* body = static_cast<const Rigidbody*>(object->getUserPointer());
        if (childIndex >= 0 && static_cast<size_t>(childIndex) < body->children_.size())
            return body->children_[static_cast<size_t>(childIndex)];
        // A body with a lone centred shape has no compound, so Bullet gives a negative index; with
        // a single child the answer is still clear.
        if (childIndex < 0 && body->children_.size() == 1) return body->children_[0];
    }
    return nullptr;
}

bool PhysicsWorld::Sees(const Collider* c, uint32_t layerMask, bool hitTriggers) const {
    if (c->isTrigger_ && !hitTriggers) return false;
    const int layer = c->gameObject()->layer();
    return (layerMask >> layer) & 1u;
}

// Rule 1 ignores triggers, 2 hits them, and other values fall back to the project setting.
bool PhysicsWorld::HitTriggers(int rule) const {
    if (rule == 1) return false;
    if (rule == 2) return true;
    return settings().queriesHitTriggers;
}

const btCollisionShape* PhysicsWorld::ShapeOf(const Collider* c) { return c->shape_.get(); }

void PhysicsWorld::ShapePose(const Collider* c, btTransform& out) const {
    if (c->placement_ == kInCompound && c->body_ && c->body_->body_) {
        // Bullet's body origin is the centre of mass, so the offset is measured from there.
        out = c->body_->body_->getWorldTransform() *
              Pose(c->localPosition_ - c->body_->centerOfMass_, c->localRotation_);
    } else if (c->object_) {
        out = c->object_->getWorldTransform();
    } else {
        // Not built yet, so the pose comes straight from the transform.
        const Transform* t = c->transform();
        out = Pose(t->TransformPoint(c->LocalCenter()), t->rotation());
    }
}

}  // namespace engine
