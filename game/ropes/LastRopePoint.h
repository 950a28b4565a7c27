#pragma once
// The endless-swing driver on the last link of a rope: every physics step the
// link is pushed along its own velocity, so a swing never dies down.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

class LastRopePoint : public engine::Behaviour {
public:
    LastRopePoint() { SetFrameHooks(HookFixedUpdate); }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void FixedUpdate() override;

    void ChangePower(int32_t newPower) { power = newPower; }
    int32_t Power() const { return power; }

    int32_t power = 65;

private:
    engine::Ref<engine::Rigidbody> myRb;
};
