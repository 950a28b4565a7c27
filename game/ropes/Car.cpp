/*
 * Adds colour, idling and driving to a hanging body. Start colours the car and, for a driving car
 * only, starts the smoke and two endless routines, one for bobbing and one for driving. Drive runs
 * from the start but pushes only while IsHang() is false, so no separate signal is needed at the
 * cut.
 */
#include "game/ropes/Car.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "framework/environment/EnvironmentManager.h"

using engine::Vector3;

void Car::Fields(engine::FieldVisitor& v) {
    HangTarget3D::Fields(v);
    v("isDrive", isDrive);
    v("driveSpeed", driveSpeed);
}

void Car::Start() {
    HangTarget3D::Start();
    UpdateColor();
    if (!isDrive) return;
    smokeEffect.Reset(GetComponentInChildren<Tavrin::BaseEffect>());
    if (Tavrin::BaseEffect* smoke = smokeEffect.get()) smoke->Play();
    idlingCor = StartRoutine(Idling());
    driveCor = StartRoutine(Drive());
}

// Searches the direct children in order and colours just the first renderer of the first child
// that has one.
void Car::UpdateColor() {
    std::vector<engine::Renderer*> renderers;
    for (engine::Transform* child : transform()->children()) {
        child->gameObject()->GetComponentsInChildren(renderers);
        if (!renderers.empty()) break;
    }
    if (renderers.empty()) return;
    if (auto* environment = EnvironmentManager::Instance())
        if (engine::Material* mat = environment->CarMat()) renderers.front()->SetSharedMaterial(mat);
}

engine::Routine Car::Idling() {
    for (;;) {
        // Each change lasts 0.3 s but the next starts after 0.25 s, so the bobbing has no rest
        // between beats.
        ChangeScale(Vector3::one, Vector3(1.0f, 1.1f, 1.0f), 0.3f);
        co_await engine::Seconds{0.25f};
    }
}

engine::Routine Car::Drive() {
    for (;;) {
        if (!IsHang())
            if (engine::Rigidbody* rb = myRb.get())
                rb->AddForce(transform()->right() * driveSpeed, engine::ForceMode::Acceleration);
        co_await engine::NextFrame{};
    }
}

void Car::OnCollisionEnter(const engine::Collision& collision) {
    if (isDrive) return;
    HangTarget3D::OnCollisionEnter(collision);
}
