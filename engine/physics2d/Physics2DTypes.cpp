/*
 * Lists this folder's concrete 2D physics types for the engine's type registry, one call per type.
 * A type left out of the list is not registered here.
 */
#include "engine/physics2d/Physics2DTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/DistanceJoint2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/PhysicsMaterial2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

// Names concrete types only; the shared bases Collider2D and Joint2D get no call.
void engine::Physics2DTypes::Register() {
    engine::TypeRegistry::Register<engine::BoxCollider2D>();
    engine::TypeRegistry::Register<engine::CircleCollider2D>();
    engine::TypeRegistry::Register<engine::DistanceJoint2D>();
    engine::TypeRegistry::Register<engine::HingeJoint2D>();
    engine::TypeRegistry::Register<engine::PhysicsMaterial2D>();
    engine::TypeRegistry::Register<engine::PolygonCollider2D>();
    engine::TypeRegistry::Register<engine::Rigidbody2D>();
}
