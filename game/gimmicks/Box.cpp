/*
 * Colours the cube from the environment and turns a push into a change of velocity. Push needs the
 * rigidbody that Awake looks up, and does nothing without one.
 */
#include "game/gimmicks/Box.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "framework/environment/EnvironmentManager.h"

void Box::Awake() {
    StageObject::Awake();
    myRb.Reset(GetComponent<engine::Rigidbody>());
}

void Box::UpdateColor() {
    auto* renderer = GetComponentInChildren<engine::Renderer>();
    if (!renderer) return;
    if (auto* environment = EnvironmentManager::Instance())
        if (engine::Material* mat = environment->CubeMat()) renderer->SetSharedMaterial(mat);
}

void Box::Push(const engine::Vector3& direction, float power, bool /*addStopJudgement*/,
               bool /*eraseStopJudgement*/) {
    // VelocityChange ignores mass, and the length of direction counts: (2, 0, 0) at power 3 adds 6
    // along x.
    if (engine::Rigidbody* rb = myRb.get()) rb->AddForce(direction * power, engine::ForceMode::VelocityChange);
}
