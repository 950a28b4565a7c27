#pragma once
// A base that shuttles along slideVec: it moves slideSpeed units per second
// and turns back each time it has covered about `distance`.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Rigidbody.h"

class SliderObj : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

    // One frame of travel of dt seconds.
    void Slide(float dt);

    // Designer-set.
    engine::Ref<engine::Rigidbody> myRb;
    float slideSpeed = 10.0f;
    engine::Vector3 slideVec{1.0f, 0.0f, 0.0f};
    float distance = 0.0f;
    float currentDistance = 0.0f;
    bool canSlide = true;
};
