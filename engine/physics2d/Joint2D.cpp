/*
 * Keeps the settings shared by the 2D joints and the component's membership in PhysicsWorld2D.
 * Enabling joins the world; disabling or destroying leaves it. Setters that affect how the joint
 * is built raise dirty_ rather than touch Box2D themselves.
 */
#include "engine/physics2d/Joint2D.h"

#include <limits>

#include <box2d/box2d.h>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Box2DMath.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

Joint2D::Joint2D(bool autoConfigureConnectedAnchor)
    : autoConfigure_(autoConfigureConnectedAnchor),
      breakForce_(std::numeric_limits<float>::infinity()),
      breakTorque_(std::numeric_limits<float>::infinity()) {
    SetFrameHooks(0);
}

Joint2D::~Joint2D() {
    // A component that was never enabled has nothing to leave.
    if (joined_) PhysicsWorld2D::Get().Leave(this);
}

void Joint2D::OnEnable() { PhysicsWorld2D::Get().Join(this); }

void Joint2D::OnDisable() {
    if (joined_) PhysicsWorld2D::Get().Leave(this);
}

void Joint2D::Rebuild() { dirty_ = true; }

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    connectedBody_.Reset(body);
    Rebuild();
}

void Joint2D::SetAnchor(const Vector2& anchor) {
    anchor_ = anchor;
    Rebuild();
}

Vector2 Joint2D::connectedAnchor() const {
    // Before the build an automatic anchor is computed afresh from the current poses: world point
    // (2, 1) with an unrotated, unscaled body at (5, 0) gives (-3, 1).
    if (!autoConfigure_ || joint_) return connectedAnchor_;
    const Vector3 world = transform()->TransformPoint(Vector3(anchor_));
    const Rigidbody2D* b = connectedBody_.get();
    return b ? b->transform()->InverseTransformPoint(world).xy() : world.xy();
}

void Joint2D::SetConnectedAnchor(const Vector2& anchor) {
    connectedAnchor_ = anchor;
    Rebuild();
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool automatic) {
    if (automatic == autoConfigure_) return;
    // Must run before autoConfigure_ changes: it freezes the computed anchor, where the stored one
    // could be stale.
    if (!automatic) connectedAnchor_ = connectedAnchor();
    autoConfigure_ = automatic;
    Rebuild();
}

void Joint2D::SetEnableCollision(bool enable) {
    if (enable == enableCollision_) return;
    enableCollision_ = enable;
    Rebuild();
}

Vector2 Joint2D::reactionForce() const {
    // Box2D wants the inverse time step to turn an impulse into a force: a step of 0.02 s
    // multiplies it by 50.
    return joint_ ? b2::FromB2(joint_->GetReactionForce(1.0f / lastStep_)) : Vector2::zero;
}

float Joint2D::reactionTorque() const { return joint_ ? joint_->GetReactionTorque(1.0f / lastStep_) : 0.0f; }

void Joint2D::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("connectedBody", connectedBody_);
    v("anchor", anchor_);
    v("connectedAnchor", connectedAnchor_);
    v("autoConfigureConnectedAnchor", autoConfigure_);
    v("breakForce", breakForce_);
    v("breakTorque", breakTorque_);
    v("enableCollision", enableCollision_);
    if (v.IsWriting()) Rebuild();
}

}  // namespace engine
