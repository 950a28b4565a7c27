#include "game/gimmicks/SliderObj.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void SliderObj::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("myRb", myRb);
    v("slideSpeed", slideSpeed);
    v("slideVec", slideVec);
    v("distance", distance);
    v("currentDistance", currentDistance);
    v("canSlide", canSlide);
}

// Replaces any designer-set body with the one on this object, or null, in which case Slide moves
// the transform.
void SliderObj::Awake() { myRb.Reset(GetComponent<engine::Rigidbody>()); }

void SliderObj::Update() {
    if (canSlide) Slide(engine::Time::deltaTime());
}

void SliderObj::Slide(float dt) {
    const engine::Vector3 step = slideVec * (slideSpeed * dt);
    // A kinematic glide carries what stands on the base instead of jumping under it.
    if (engine::Rigidbody* rb = myRb.get(); rb && rb->enabled()) rb->MovePosition(rb->position() + step);
    else transform()->SetPosition(transform()->position() + step);
    // Counts slideSpeed × dt, whatever the length of slideVec. With distance 3, a count of 3.2
    // restarts at -0.2, so the way back runs 3.2.
    currentDistance += slideSpeed * dt;
    if (currentDistance > distance) {
        // The overshoot counts against the way back.
        currentDistance = distance - currentDistance;
        slideVec = -slideVec;
    }
}
