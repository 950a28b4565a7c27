/*
 * Enters the 3D physics classes in the type registry, one template call for each class. The
 * headers are included so that the calls can be made with complete types; a new class needs both
 * its include and its own line.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

void engine::PhysicsTypes::Register() {
    engine::TypeRegistry::Register<engine::BoxCollider>();
    engine::TypeRegistry::Register<engine::CapsuleCollider>();
    engine::TypeRegistry::Register<engine::HingeJoint>();
    engine::TypeRegistry::Register<engine::MeshCollider>();
    engine::TypeRegistry::Register<engine::PhysicMaterial>();
    engine::TypeRegistry::Register<engine::Rigidbody>();
    engine::TypeRegistry::Register<engine::SphereCollider>();
}
