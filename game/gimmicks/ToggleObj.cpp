/*
 * Sets the block's body up as either fully frozen or free to fall without turning, and cuts its
 * hinge from the connected body on full release.
 */
#include "game/gimmicks/ToggleObj.h"

using engine::RigidbodyConstraints;

void ToggleObj::Fields(engine::FieldVisitor& v) {
    HangTarget3D::Fields(v);
    v("isFix", isFix);
    v("myHingeJoint", myHingeJoint);
}

void ToggleObj::Awake() {
    HangTarget3D::Awake();
    // Comes after the base Awake, since a null myRb makes InitState do nothing.
    InitState();
}

void ToggleObj::InitState() {
    engine::Rigidbody* rb = myRb.get();
    if (!rb) return;
    if (isFix) {
        rb->SetIsKinematic(true);
        rb->SetUseGravity(false);
        rb->SetConstraints(RigidbodyConstraints::FreezeAll);
    } else {
        rb->SetUseGravity(true);
        rb->SetIsKinematic(false);
        rb->SetConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionZ);
    }
}

void ToggleObj::ReleasedAll() {
    if (engine::HingeJoint* joint = myHingeJoint.get()) joint->SetConnectedBody(nullptr);
}
