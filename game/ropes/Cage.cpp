/*
 * Freezes blockRb once, in Awake, so forces and gravity no longer move it; an unset body is
 * skipped.
 */
#include "game/ropes/Cage.h"

#include "engine/core/TypeRegistry.h"

void Cage::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("isLockOnAwake", isLockOnAwake);
    v("blockRb", blockRb);
}

void Cage::Awake() {
    if (!isLockOnAwake) return;
    if (engine::Rigidbody* rb = blockRb.get()) {
        rb->SetIsKinematic(true);
        rb->SetUseGravity(false);
    }
}

ENGINE_REGISTER_TYPE(Cage)
