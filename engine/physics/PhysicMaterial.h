#pragma once
// Surface properties of colliders: friction and bounciness, and how two
// touching surfaces combine them. A collider without a material uses the
// defaults below (friction 0.6, bounciness 0, both averaged).

#include "engine/core/Asset.h"

namespace engine {

// When the two sides of a contact ask for different modes the one listed
// later wins (Maximum over Multiply over Minimum over Average).
enum class PhysicMaterialCombine { Average = 0, Minimum = 2, Multiply = 1, Maximum = 3 };

class PhysicMaterial : public Asset {
public:
    PhysicMaterial() = default;
    PhysicMaterial(float friction, float bounce) : dynamicFriction(friction), staticFriction(friction), bounciness(bounce) {}

    // The solver has one friction coefficient per contact: the dynamic one.
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;  // 0..1
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    void Fields(FieldVisitor& v) override;

    static float Combine(float a, PhysicMaterialCombine ma, float b, PhysicMaterialCombine mb);
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::PhysicMaterialCombine, {"Average", 0}, {"Minimum", 2}, {"Multiply", 1}, {"Maximum", 3})
