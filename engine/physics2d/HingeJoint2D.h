#pragma once
// A pin: the body turns about `anchor` relative to the connected body or
// the world. Angles are degrees, counter-clockwise positive, measured from
// the relative pose when the joint was built.

#include "engine/core/Vector2.h"
#include "engine/physics2d/Joint2D.h"

namespace engine {

struct JointAngleLimits2D {
    float min = 0.0f;
    float max = 359.0f;
    void Fields(FieldVisitor& v) {
        v("min", min);
        v("max", max);
    }
};

class HingeJoint2D : public Joint2D {
public:
    HingeJoint2D() = default;

    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    const JointAngleLimits2D& limits() const { return limits_; }
    void SetLimits(const JointAngleLimits2D& limits);
    float jointAngle() const;  // degrees
    float jointSpeed() const;  // degrees per second

    void Fields(FieldVisitor& v) override;

protected:
    b2Joint* MakeJoint(b2World& world, b2Body& self, b2Body& other, const Vector2& selfAnchor,
                       const Vector2& otherAnchor) override;
    void ApplySettings() override;

private:
    bool useLimits_ = false;
    JointAngleLimits2D limits_;
};

}  // namespace engine
