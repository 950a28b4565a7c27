#pragma once
// Surface of 2D colliders. Two touching surfaces mix as Box2D does: friction
// by the geometric mean, bounciness by the larger value.

#include "engine/core/Asset.h"

namespace engine {

class PhysicsMaterial2D : public Asset {
public:
    PhysicsMaterial2D() = default;
    PhysicsMaterial2D(float friction_, float bounciness_) : friction(friction_), bounciness(bounciness_) {}

    float friction = 0.4f;
    float bounciness = 0.0f;

    void Fields(FieldVisitor& v) override;
};

}  // namespace engine
