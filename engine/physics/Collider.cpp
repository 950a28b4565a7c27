/*
 * Connects a collider component to the physics world: enabling joins it, disabling or destroying
 * makes it leave, and changes made while joined are passed on at once.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider() { SetFrameHooks(0); }

Collider::~Collider() {
    // Guarded by joined_, so a collider that has already left does not leave twice.
    if (joined_) PhysicsWorld::Get().Leave(this);
}

void Collider::OnEnable() { PhysicsWorld::Get().Join(this); }

void Collider::OnDisable() {
    if (joined_) PhysicsWorld::Get().Leave(this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    if (joined_) PhysicsWorld::Get().TriggerChanged(this);
}

void Collider::SetSharedMaterial(PhysicMaterial* material) { material_.Reset(material); }

void Collider::ShapeChanged() {
    if (joined_) PhysicsWorld::Get().ShapeChanged(this);
    else shapeDirty_ = true;
}

Rigidbody* Collider::attachedRigidbody() const { return joined_ ? PhysicsWorld::FindBody(this) : nullptr; }

ColliderBounds Collider::bounds() const {
    if (!joined_) return {transform()->position(), Vector3::zero};
    PhysicsWorld& world = PhysicsWorld::Get();
    // Must run before shape_ is read, so that pending changes count in the result.
    world.Sync();
    if (!shape_) return {transform()->position(), Vector3::zero};
    btTransform pose;
    world.ShapePose(this, pose);
    btVector3 lo, hi;
    shape_->getAabb(pose, lo, hi);
    // Bullet pads boxes by the collision margin; the bounds are of the shape.
    const btVector3 margin(shape_->getMargin(), shape_->getMargin(), shape_->getMargin());
    // A sphere's margin in Bullet is its radius, so subtracting it would shrink the box to a
    // point.
    if (shape_->getShapeType() != SPHERE_SHAPE_PROXYTYPE && shape_->getShapeType() != CAPSULE_SHAPE_PROXYTYPE &&
        shape_->getShapeType() != BOX_SHAPE_PROXYTYPE) {
        lo += margin;
        hi -= margin;
    }
    return {bt::FromBt((lo + hi) * 0.5f), bt::FromBt((hi - lo) * 0.5f)};
}

void Collider::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    // Visited through a copy, so that SetIsTrigger still sees the old value and can tell the world
    // about a change.
    bool trigger = isTrigger_;
    v("isTrigger", trigger);
    v("material", material_);
    if (v.IsWriting()) SetIsTrigger(trigger);
}

}  // namespace engine
