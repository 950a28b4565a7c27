/*
 * Turns a hard enough hit into flying debris. OnCollision filters the contact and compares its
 * speed, Break makes sure it happens once and switches the colliders off, and PlayEffect halts the
 * box's own body and blasts its direct children outwards. Break itself tests no speed, so a caller
 * such as WoodenBoxArea can break the box directly.
 */
#include "game/gimmicks/WoodenBox.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "feedback/TavrinVibration.h"

using engine::Vector3;

void WoodenBox::Fields(engine::FieldVisitor& v) {
    MapObject::Fields(v);
    v("breakPower", breakPower);
}

bool WoodenBox::IsBreaker(const engine::Collision& collision) {
    const engine::GameObject* other = collision.gameObject();
    return other && other->CompareTag("StageObject") && collision.rigidbody();
}

void WoodenBox::OnCollision(const engine::Collision& collision) {
    if (!IsBreaker(collision)) return;
    if (collision.relativeVelocity().magnitude() >= breakPower) Break();
}

void WoodenBox::Break() {
    // Two contacts of one step must not scatter the pieces twice.
    if (isBroken_) return;
    isBroken_ = true;
    if (auto* vibration = TavrinVibration::Instance()) vibration->Vibrate(TavrinVibration::Type::MEDIUM, 4.0f, 1);
    // Done before the pieces get bodies, so they fly apart without striking each other or the
    // ball.
    for (engine::Collider* collider : GetComponentsInChildren<engine::Collider>(true)) collider->SetEnabled(false);
    PlayEffect();
}

void WoodenBox::PlayEffect() {
    if (auto* rb = GetComponent<engine::Rigidbody>()) {
        rb->SetVelocity(Vector3::zero);
        rb->SetAngularVelocity(Vector3::zero);
        rb->SetUseGravity(false);
        // Kinematic from here on, so the parent stays put and does not carry its pieces along.
        rb->SetIsKinematic(true);
    }
    const Vector3 center = transform()->position();
    const std::vector<engine::Transform*> pieces = transform()->children();
    for (engine::Transform* piece : pieces) {
        auto* rb = piece->gameObject()->AddComponent<engine::Rigidbody>();
        // VelocityChange leaves mass out, so large and small pieces get the same kick.
        rb->AddExplosionForce(PieceExplosionForce, center, PieceExplosionRadius, PieceUpwardsModifier,
                              engine::ForceMode::VelocityChange);
        const auto spin = [] { return static_cast<float>(engine::Random::Range(-30, 30)); };
        // Separate locals fix the order of the three draws; as call arguments their order would be
        // unspecified.
        const float x = spin();
        const float y = spin();
        const float z = spin();
        rb->AddTorque(x, y, z, engine::ForceMode::VelocityChange);
    }
}

engine::Routine WoodenBox::LateAction() {
    co_await engine::Seconds{LateActionDelay};
    gameObject()->SetActive(false);
}
