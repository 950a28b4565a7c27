#pragma once
// A hinge: the body turns about `axis` (joint-local) through `anchor`
// relative to the connected body or the world. Angles are degrees, measured
// from the relative pose when the joint was built, positive by the
// right-hand rule about the axis (Quaternion::AngleAxis(+θ, axis)).

#include "engine/physics/Joint.h"

namespace engine {

struct JointLimits {
    float min = 0.0f;  // degrees, -180..0 useful
    float max = 0.0f;  // degrees, 0..180 useful
    float bounciness = 0.0f;
    float bounceMinVelocity = 0.2f;
    float contactDistance = 0.0f;

    void Fields(FieldVisitor& v) {
        v("min", min);
        v("max", max);
        v("bounciness", bounciness);
        v("bounceMinVelocity", bounceMinVelocity);
        v("contactDistance", contactDistance);
    }
};

class HingeJoint : public Joint {
public:
    HingeJoint();

    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    const JointLimits& limits() const { return limits_; }
    void SetLimits(const JointLimits& limits);

    // Current angle (degrees) and angular speed (degrees per second) of the
    // body relative to the connected body, about the axis.
    float angle() const;
    float velocity() const;

    void Fields(FieldVisitor& v) override;

protected:
    std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody* b, const btTransform& frameA,
                                                      const btTransform& frameB) override;
    void ApplySettings() override;

private:
    bool useLimits_ = false;
    JointLimits limits_;
};

}  // namespace engine
