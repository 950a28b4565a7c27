/*
 * Keeps the settings of a joint and reports changes to PhysicsWorld, which as a friend can reach
 * the joint's private state. Enabling joins the world; disabling or destruction leaves it, guarded
 * by joined_. Setters that affect how the constraint is built store the value and call Rebuild,
 * while the break limits are only stored.
 */
#include "engine/physics/Joint.h"

#include <limits>

#include <btBulletDynamicsCommon.h>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Infinite limits mean that no finite force or torque can exceed them, so a joint holds until a
// limit is set.
Joint::Joint()
    : breakForce_(std::numeric_limits<float>::infinity()), breakTorque_(std::numeric_limits<float>::infinity()) {
    SetFrameHooks(0);
}

Joint::~Joint() {
    if (joined_) PhysicsWorld::Get().Leave(this);
}

void Joint::OnEnable() { PhysicsWorld::Get().Join(this); }

void Joint::OnDisable() {
    if (joined_) PhysicsWorld::Get().Leave(this);
}

// Outside the world there is nobody to notify, so the flag alone records that a build is due.
void Joint::Rebuild() {
    if (joined_) PhysicsWorld::Get().JointChanged(this);
    else dirty_ = true;
}

void Joint::SetConnectedBody(Rigidbody* body) {
    // Only a repeated live body is skipped; passing null goes through even when the reference is
    // already null.
    if (connectedBody_.get() == body && connectedBody_) return;
    connectedBody_.Reset(body);
    // A new partner makes the old relative rotation meaningless. Moving the anchor or the axis
    // leaves the reference alone.
    hasReference_ = false;
    Rebuild();
}

void Joint::SetAnchor(const Vector3& anchor) {
    anchor_ = anchor;
    Rebuild();
}

void Joint::SetAxis(const Vector3& axis) {
    axis_ = axis;
    Rebuild();
}

Vector3 Joint::connectedAnchor() const {
    if (!autoConfigure_ || constraint_) return connectedAnchor_;
    // Not built yet: what it will be from the current poses.
    const Vector3 world = transform()->TransformPoint(anchor_);
    const Rigidbody* b = connectedBody_.get();
    return b ? b->transform()->InverseTransformPoint(world) : world;
}

void Joint::SetConnectedAnchor(const Vector3& anchor) {
    connectedAnchor_ = anchor;
    Rebuild();
}

void Joint::SetAutoConfigureConnectedAnchor(bool automatic) {
    if (automatic == autoConfigure_) return;
    // Has to run before the flag flips: connectedAnchor() computes the automatic value only while
    // autoConfigure_ is still true, and that value then becomes the fixed one.
    if (!automatic) connectedAnchor_ = connectedAnchor();
    autoConfigure_ = automatic;
    Rebuild();
}

void Joint::SetBreakForce(float force) { breakForce_ = force; }
void Joint::SetBreakTorque(float torque) { breakTorque_ = torque; }

void Joint::SetEnableCollision(bool enable) {
    if (enable == enableCollision_) return;
    enableCollision_ = enable;
    Rebuild();
}

Vector3 Joint::currentForce() const {
    return constraint_ && feedback_ ? bt::FromBt(feedback_->m_appliedForceBodyA) : Vector3::zero;
}

Vector3 Joint::currentTorque() const {
    return constraint_ && feedback_ ? bt::FromBt(feedback_->m_appliedTorqueBodyA) : Vector3::zero;
}

void Joint::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("connectedBody", connectedBody_);
    v("anchor", anchor_);
    v("axis", axis_);
    v("autoConfigureConnectedAnchor", autoConfigure_);
    v("connectedAnchor", connectedAnchor_);
    v("breakForce", breakForce_);
    v("breakTorque", breakTorque_);
    v("enableCollision", enableCollision_);
    if (v.IsWriting()) {
        hasReference_ = false;
        Rebuild();
    }
}

}  // namespace engine
