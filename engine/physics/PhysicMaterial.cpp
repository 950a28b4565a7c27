/*
 * Lets an asset visitor walk a surface's friction and bounce settings, and blends the values of
 * two touching surfaces into one by the stronger of their two modes.
 */
#include "engine/physics/PhysicMaterial.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"

namespace engine {

void PhysicMaterial::Fields(FieldVisitor& v) {
    Asset::Fields(v);
    v("dynamicFriction", dynamicFriction);
    v("staticFriction", staticFriction);
    v("bounciness", bounciness);
    v("frictionCombine", frictionCombine);
    v("bounceCombine", bounceCombine);
}

namespace {
// Ranks the modes explicitly because the enum's own numbers put Minimum (2) above Multiply (1).
int Priority(PhysicMaterialCombine m) {
    switch (m) {
        case PhysicMaterialCombine::Average: return 0;
        case PhysicMaterialCombine::Minimum: return 1;
        case PhysicMaterialCombine::Multiply: return 2;
        case PhysicMaterialCombine::Maximum: return 3;
    }
    return 0;
}
}  // namespace

// Swapping the sides changes nothing. Example: 0.4 Average against 0.8 Maximum gives 0.8.
float PhysicMaterial::Combine(float a, PhysicMaterialCombine ma, float b, PhysicMaterialCombine mb) {
    switch (Priority(ma) >= Priority(mb) ? ma : mb) {
        case PhysicMaterialCombine::Average: return (a + b) * 0.5f;
        case PhysicMaterialCombine::Minimum: return std::min(a, b);
        case PhysicMaterialCombine::Multiply: return a * b;
        case PhysicMaterialCombine::Maximum: return std::max(a, b);
    }
    return (a + b) * 0.5f;
}

}  // namespace engine
