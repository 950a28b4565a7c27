/*
 * Collects the rigidbodies below this object on Awake and freezes them, then releases the same
 * list when Active is called.
 */
#include "game/gimmicks/ObjStopper.h"

#include "engine/core/GameObject.h"

void ObjStopper::Awake() {
    rbList.clear();
    // The search starts at the children, so a body on this object itself is not held.
    for (engine::Transform* child : transform()->children())
        for (engine::Rigidbody* rb : child->gameObject()->GetComponentsInChildren<engine::Rigidbody>(true))
            rbList.emplace_back(rb);
    for (const auto& entry : rbList)
        if (engine::Rigidbody* rb = entry.get()) {
            rb->SetIsKinematic(true);
            rb->SetUseGravity(false);
        }
}

void ObjStopper::Active() {
    for (const auto& entry : rbList)
        if (engine::Rigidbody* rb = entry.get()) {
            // Every listed body ends up dynamic with gravity, whatever its settings were before
            // Awake; bodies destroyed meanwhile are skipped.
            rb->SetUseGravity(true);
            rb->SetIsKinematic(false);
        }
}
