#include "game/ropes/LastRopePoint.h"

#include "engine/core/GameObject.h"

void LastRopePoint::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("power", power);
}

void LastRopePoint::Awake() { myRb.Reset(GetComponent<engine::Rigidbody>()); }

void LastRopePoint::FixedUpdate() {
    engine::Rigidbody* rb = myRb.get();
    if (!rb) return;
    const engine::Vector3 v = rb->velocity();
    // A link at rest has no direction to be pushed along.
    if (v.x == 0.0f && v.y == 0.0f && v.z == 0.0f) return;
    // Speed does not change the size of the push: velocity (3, 4, 0) with power 65 gives the force
    // (39, 52, 0).
    rb->AddForce(v.normalized() * static_cast<float>(power), engine::ForceMode::Force);
}
