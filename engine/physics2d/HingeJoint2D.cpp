/*
 * Pins two bodies together with a Box2D revolute joint and converts between its radians and the
 * engine's degrees. MakeJoint fixes the zero angle; limits are left out of the definition and
 * reach the joint only through ApplySettings.
 */
#include "engine/physics2d/HingeJoint2D.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Mathf.h"
#include "engine/core/Vector2.h"
#include "engine/physics2d/Box2DMath.h"

namespace engine {

void HingeJoint2D::SetUseLimits(bool use) {
    useLimits_ = use;
    ApplySettings();
}

void HingeJoint2D::SetLimits(const JointAngleLimits2D& limits) {
    limits_ = limits;
    ApplySettings();
}

b2Joint* HingeJoint2D::MakeJoint(b2World& world, b2Body& self, b2Body& other, const Vector2& selfAnchor,
                                 const Vector2& otherAnchor) {
    b2RevoluteJointDef def;
    def.bodyA = &other;
    def.bodyB = &self;
    def.localAnchorA = b2::ToB2(otherAnchor);
    def.localAnchorB = b2::ToB2(selfAnchor);
    // Makes the pose at build time read as zero: with self at 90° and other at 30° the reference
    // is 60°. As self is body B, its counter-clockwise turn counts as positive.
    def.referenceAngle = self.GetAngle() - other.GetAngle();
    def.collideConnected = enableCollision();
    return world.CreateJoint(&def);
}

void HingeJoint2D::ApplySettings() {
    auto* revolute = static_cast<b2RevoluteJoint*>(joint());
    // Without a built joint the values simply stay in the fields.
    if (!revolute) return;
    revolute->EnableLimit(useLimits_);
    // Box2D requires lower <= upper, so limits given as 90 and -45 are applied as -45 to 90.
    const float lo = std::min(limits_.min, limits_.max), hi = std::max(limits_.min, limits_.max);
    revolute->SetLimits(lo * Mathf::Deg2Rad, hi * Mathf::Deg2Rad);
}

float HingeJoint2D::jointAngle() const {
    auto* revolute = static_cast<b2RevoluteJoint*>(joint());
    return revolute ? revolute->GetJointAngle() * Mathf::Rad2Deg : 0.0f;
}

float HingeJoint2D::jointSpeed() const {
    auto* revolute = static_cast<b2RevoluteJoint*>(joint());
    return revolute ? revolute->GetJointSpeed() * Mathf::Rad2Deg : 0.0f;
}

void HingeJoint2D::Fields(FieldVisitor& v) {
    Joint2D::Fields(v);
    v("useLimits", useLimits_);
    v("limits", limits_);
    if (v.IsWriting()) ApplySettings();
}

}  // namespace engine
