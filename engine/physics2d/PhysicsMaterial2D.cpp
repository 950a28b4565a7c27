/*
 * Registers the surface material with the type registry and hands the visitor its two values after
 * the base asset's.
 */
#include "engine/physics2d/PhysicsMaterial2D.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(engine::PhysicsMaterial2D)

namespace engine {

void PhysicsMaterial2D::Fields(FieldVisitor& v) {
    Asset::Fields(v);
    v("friction", friction);
    v("bounciness", bounciness);
}

}  // namespace engine
