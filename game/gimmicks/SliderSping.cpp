#include "game/gimmicks/SliderSping.h"

#include "engine/core/Transform.h"

void SliderSping::Fields(engine::FieldVisitor& v) {
    Spring::Fields(v);
    v("sliderObj", sliderObj);
}

void SliderSping::Start() {
    Spring::Start();
    initLocalPos = transform()->localPosition();
}

engine::Vector3 SliderSping::RestWorldPos() const {
    const engine::Transform* parent = transform()->parent();
    return parent ? parent->TransformPoint(initLocalPos) : initLocalPos;
}

void SliderSping::Sprint(engine::Rigidbody* targetRb, const engine::Vector3& refrectVec) {
    Spring::Sprint(targetRb, refrectVec);
    if (SliderObj* slider = sliderObj.get()) slider->canSlide = false;
    // A second launch within the hold starts the hold again.
    if (returnCor) StopRoutine(returnCor);
    returnCor = StartRoutine(Return());
}

engine::Routine SliderSping::Return() {
    co_await engine::Seconds{kHoldTime};
    // The start place is kept relative to the slider, so the pad returns to
    // its seat rather than to where the slider stood at the start.
    transform()->SetLocalPosition(initLocalPos);
    if (SliderObj* slider = sliderObj.get()) slider->canSlide = true;
    returnCor = {};
}
