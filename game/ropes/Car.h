#pragma once
// A hanging car. Once no rope holds it, a driving car accelerates along its
// own right axis for as long as it exists, and ignores what it hits.

#include "engine/core/Routine.h"
#include "framework/effects/BaseEffect.h"
#include "game/ropes/HangTarget3D.h"

class Car : public HangTarget3D {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // The body bobs: a scale change to (1, 1.1, 1) every 0.25 s.
    virtual engine::Routine Idling();
    void UpdateColor();

    // Designer-set.
    bool isDrive = false;
    float driveSpeed = 50.0f;

    Tavrin::BaseEffect* SmokeEffect() const { return smokeEffect.get(); }

private:
    engine::Routine Drive();

    engine::Ref<Tavrin::BaseEffect> smokeEffect;
    engine::RoutineHandle idlingCor;
    engine::RoutineHandle driveCor;
};
