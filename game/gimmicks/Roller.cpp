#include "game/gimmicks/Roller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

void Roller::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("rollSpeed", rollSpeed);
}

void Roller::Update() { Roll(engine::Time::deltaTime()); }

void Roller::Roll(float dt) {
    const engine::Quaternion turn = engine::Quaternion::Euler(0.0f, 0.0f, -static_cast<float>(rollSpeed) * dt);
    // A kinematic roller glides through the step so that it carries what
    // lies on it instead of teleporting under it.
    auto* rb = GetComponent<engine::Rigidbody>();
    if (rb && rb->isKinematic() && rb->enabled()) rb->MoveRotation(rb->rotation() * turn);
    else transform()->SetLocalRotation(transform()->localRotation() * turn);
}
