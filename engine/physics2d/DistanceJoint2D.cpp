/*
 * Builds a Box2D distance joint that acts as a rigid rod or a rope. The settings are read when
 * MakeJoint runs, so setters and writing field visits call Rebuild.
 */
#include "engine/physics2d/DistanceJoint2D.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Vector2.h"
#include "engine/physics2d/Box2DMath.h"

namespace engine {

void DistanceJoint2D::SetDistance(float distance) {
    distance_ = std::max(distance, 0.0f);
    // An explicit distance has to switch this off, or the next MakeJoint would overwrite it with
    // the measured one.
    autoConfigureDistance_ = false;
    Rebuild();
}

void DistanceJoint2D::SetAutoConfigureDistance(bool automatic) {
    autoConfigureDistance_ = automatic;
    Rebuild();
}

void DistanceJoint2D::SetMaxDistanceOnly(bool maxOnly) {
    maxDistanceOnly_ = maxOnly;
    Rebuild();
}

b2Joint* DistanceJoint2D::MakeJoint(b2World& world, b2Body& self, b2Body& other, const Vector2& selfAnchor,
                                    const Vector2& otherAnchor) {
    // The measurement is stored in distance_, so distance() reports it and it remains as the fixed
    // length if auto-configuration is later turned off.
    if (autoConfigureDistance_)
        distance_ = b2Distance(b2Mul(self.GetTransform(), b2::ToB2(selfAnchor)),
                               b2Mul(other.GetTransform(), b2::ToB2(otherAnchor)));
    b2DistanceJointDef def;
    def.bodyA = &other;
    def.bodyB = &self;
    def.localAnchorA = b2::ToB2(otherAnchor);
    def.localAnchorB = b2::ToB2(selfAnchor);
    def.length = distance_;
    // With distance 3, a rope allows 0 to 3 and a rod exactly 3. Zero stiffness means no spring
    // acts between the limits.
    def.minLength = maxDistanceOnly_ ? 0.0f : distance_;
    def.maxLength = distance_;
    def.stiffness = 0.0f;
    def.damping = 0.0f;
    def.collideConnected = enableCollision();
    return world.CreateJoint(&def);
}

void DistanceJoint2D::Fields(FieldVisitor& v) {
    Joint2D::Fields(v);
    v("distance", distance_);
    v("autoConfigureDistance", autoConfigureDistance_);
    v("maxDistanceOnly", maxDistanceOnly_);
    if (v.IsWriting()) Rebuild();
}

}  // namespace engine
