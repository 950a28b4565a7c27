/*
 * Hands a surface's two values to a field visitor, after the Asset fields.
 */
#include "engine/physics2d/PhysicsMaterial2D.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

void PhysicsMaterial2D::Fields(FieldVisitor& v) {
    Asset::Fields(v);
    v("friction", friction);
    v("bounciness", bounciness);
}

}  // namespace engine
