/*
 * Turns a hit on a flat target into a 2D push and spin plus feedback for the player. A target
 * without a 2D body does not move, but the shake and vibration still play.
 */
#include "game/stages/FlatTargetThrow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "feedback/TavrinVibration.h"
#include "framework/camera/CameraProvider.h"

namespace FlatTargetThrow {

void MakeModelTrigger(engine::Transform* model) {
    if (!model) return;
    if (auto* collider = model->gameObject()->GetComponent<engine::Collider2D>()) collider->SetIsTrigger(true);
}

void Throw(engine::Transform* target, engine::Transform* other, float rate) {
    if (auto* body = target->gameObject()->GetComponent<engine::Rigidbody2D>()) {
        engine::Vector3 away = other ? target->position() - other->position() : engine::Vector3::up;
        // Only the direction counts, not the distance: an offset of (3, 4) becomes (0.6, 0.8).
        // With no hitter the target goes straight up.
        const engine::Vector2 dir = engine::Vector2(away.x, away.y).normalized();
        // The integer range leaves out its upper bound; a draw of 16 at rate 0.5 gives an impulse
        // of 8.
        body->AddForce(dir * static_cast<float>(engine::Random::Range(13, 17)) * rate, engine::ForceMode2D::Impulse);
        body->AddTorque(static_cast<float>(engine::Random::Range(15, 22)) * rate, engine::ForceMode2D::Impulse);
    }
    if (auto* camera = Tavrin::CameraProvider::Instance()) camera->PlayAction(CameraFunctionType::SHAKE, {0.15f, 0.05f});
    if (auto* vibration = TavrinVibration::Instance()) vibration->HeavyVibrate();
}

}  // namespace FlatTargetThrow
