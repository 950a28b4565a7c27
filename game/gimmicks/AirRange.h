#pragma once
// An air catch zone: a slowly turning swirl that hangs the first stage body
// to enter it on its own rope, keeping the body's motion, and then goes dark.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"
#include "game/ropes/BaseRope.h"

class AirRange : public engine::Behaviour {
public:
    static constexpr float kSpinSpeed = 15.0f;  // degrees per second about z

    AirRange() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    bool HasCaught() const { return caught; }

    // Designer-set.
    engine::Ref<BaseRope> myRope;

private:
    engine::Routine Spin();

    engine::RoutineHandle playCor;
    bool caught = false;
};
