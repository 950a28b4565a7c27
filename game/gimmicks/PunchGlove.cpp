/*
 * Adds speed to tagged bodies touching the glove while isPunch is set, a flag that PuncherObj
 * switches on for the stretch and off for the return.
 */
#include "game/gimmicks/PunchGlove.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

void PunchGlove::Fields(engine::FieldVisitor& v) {
    MapObject::Fields(v);
    v("power", power);
    v("isPunch", isPunch);
}

void PunchGlove::Push(const engine::Collision& collision) {
    if (!isPunch) return;
    engine::GameObject* other = collision.gameObject();
    engine::Rigidbody* body = collision.rigidbody();
    if (!other || !body) return;
    if (other->tag() != "Target" && other->tag() != "StageObject") return;
    // VelocityChange ignores mass, and the pushes add up: a power of 5 over three contact steps
    // adds 15 units per second.
    body->AddForce(transform()->forward() * power, engine::ForceMode::VelocityChange);
}
