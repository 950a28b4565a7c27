/*
 * Provides the steps of a pickup's life: Spin while it waits, Take on contact, RiseAndVanish once
 * taken. The leaving animation is a chain of callbacks, each starting the next when its move ends.
 */
#include "game/gimmicks/PickupObj.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

using engine::Vector3;

bool PickupObj::IsCollector(const engine::Collider& other) {
    const engine::GameObject* go = other.gameObject();
    return go->CompareTag("StageObject") || go->CompareTag("Target") ||
           go->layer() == engine::LayerMask::NameToLayer("StageObject");
}

void PickupObj::Spin(engine::Transform* model, float degreesPerSecond) {
    if (model) model->Rotate(Vector3::up, degreesPerSecond * engine::Time::deltaTime(), engine::Space::World);
}

bool PickupObj::Take(const engine::Collider& other) {
    // isTaken_ refuses later contacts even when no collider is found to switch off.
    if (isTaken_ || !IsCollector(other)) return false;
    isTaken_ = true;
    if (auto* own = GetComponent<engine::Collider>()) own->SetEnabled(false);
    return true;
}

void PickupObj::RiseAndVanish(float holdSeconds) {
    // The callbacks hold a Ref, not a bare this, so a pickup destroyed midway ends the chain.
    engine::Ref<PickupObj> self(this);
    UpdateWorldRotation(Vector3::zero, Vector3(0.0f, 360.0f, 0.0f), 0.3f);
    MoveWorldPos(MyWorldPos() + Vector3::up * 4.0f, 0.3f, [self, holdSeconds] {
        if (!self) return;
        self->ChangeScale(Vector3::one, Vector3::zero, 0.2f, [self, holdSeconds] {
            if (!self) return;
            if (holdSeconds <= 0.0f) {
                self->Deactivate();
                return;
            }
            // Scaling from zero to zero changes nothing visible and serves as the timer.
            self->ChangeScale(Vector3::zero, Vector3::zero, holdSeconds, [self] {
                if (self) self->Deactivate();
            });
        });
    });
}
