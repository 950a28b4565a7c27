/*
 * Implements a hinge on Bullet's btHingeConstraint. MakeConstraint creates it from two frames
 * whose z axis is the hinge axis, ApplySettings writes the limits in radians, and angle and
 * velocity read the state back in degrees. While no constraint exists, the setters only store
 * their values and both readings are 0.
 */
#include "engine/physics/HingeJoint.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

HingeJoint::HingeJoint() = default;

void HingeJoint::SetUseLimits(bool use) {
    if (use == useLimits_) return;
    useLimits_ = use;
    if (constraint()) PhysicsWorld::Get().LimitsChanged(this);
}

void HingeJoint::SetLimits(const JointLimits& limits) {
    limits_ = limits;
    if (constraint()) PhysicsWorld::Get().LimitsChanged(this);
}

std::unique_ptr<btTypedConstraint> HingeJoint::MakeConstraint(btRigidBody& a, btRigidBody* b, const btTransform& frameA,
                                                              const btTransform& frameB) {
    // Without a second body the hinge ties to Bullet's shared fixed body.
    btRigidBody& other = b ? *b : btTypedConstraint::getFixedBody();
    return std::make_unique<btHingeConstraint>(a, other, frameA, frameB, false);
}

void HingeJoint::ApplySettings() {
    auto* hinge = static_cast<btHingeConstraint*>(constraint());
    if (!hinge) return;
    if (!useLimits_) {
        hinge->setLimit(1.0f, -1.0f);  // low above high: free
        return;
    }
    float lo = std::clamp(limits_.min, -180.0f, 180.0f);
    float hi = std::clamp(limits_.max, -180.0f, 180.0f);
    // Reversed limits would mean "free" to Bullet, so 30 and -30 become -30 to 30.
    if (lo > hi) std::swap(lo, hi);
    hinge->setLimit(lo * Mathf::Deg2Rad, hi * Mathf::Deg2Rad, 0.9f, 0.3f, 1.0f);
}

float HingeJoint::angle() const {
    auto* hinge = static_cast<btHingeConstraint*>(constraint());
    return hinge ? hinge->getHingeAngle() * Mathf::Rad2Deg : 0.0f;
}

float HingeJoint::velocity() const {
    auto* hinge = static_cast<btHingeConstraint*>(constraint());
    if (!hinge) return 0.0f;
    // The z column of A's frame, turned into world space by A's rotation.
    const btVector3 axis = hinge->getRigidBodyA().getWorldTransform().getBasis() * hinge->getAFrame().getBasis().getColumn(2);
    // Spin of A relative to B: 3 rad/s against 1 along the axis reads as about 114.6 degrees per
    // second.
    const btVector3 w = hinge->getRigidBodyA().getAngularVelocity() - hinge->getRigidBodyB().getAngularVelocity();
    return w.dot(axis) * Mathf::Rad2Deg;
}

void HingeJoint::Fields(FieldVisitor& v) {
    Joint::Fields(v);
    v("useLimits", useLimits_);
    v("limits", limits_);
    if (v.IsWriting() && constraint()) ApplySettings();
}

}  // namespace engine
