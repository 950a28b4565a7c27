/*
 * Freezes the referenced block's body as the object wakes, if the flag is set and the body exists.
 */
#include "game/ropes/Cage.h"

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
