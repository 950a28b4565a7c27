#pragma once
// Keeps the anchors `distance` apart, or at most that far with
// maxDistanceOnly (a rope). With autoConfigureDistance the distance is the
// one between the anchors when the joint is built. The connected anchor is
// not auto-configured by default: (0, 0), the connected body's origin.

#include "engine/core/Vector2.h"
#include "engine/physics2d/Joint2D.h"

namespace engine {

class DistanceJoint2D : public Joint2D {
public:
    DistanceJoint2D() : Joint2D(false) {}

    float distance() const { return distance_; }
    void SetDistance(float distance);
    bool autoConfigureDistance() const { return autoConfigureDistance_; }
    void SetAutoConfigureDistance(bool automatic);
    bool maxDistanceOnly() const { return maxDistanceOnly_; }
    void SetMaxDistanceOnly(bool maxOnly);

    void Fields(FieldVisitor& v) override;

protected:
    b2Joint* MakeJoint(b2World& world, b2Body& self, b2Body& other, const Vector2& selfAnchor,
                       const Vector2& otherAnchor) override;

private:
    float distance_ = 1.0f;
    bool autoConfigureDistance_ = true;
    bool maxDistanceOnly_ = false;
};

}  // namespace engine
