#pragma once
// Holds a block still: with isLockOnAwake the block's body is made kinematic
// without gravity at creation. Nothing unlocks it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

class Cage : public engine::Behaviour {
public:
    Cage() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    bool isLockOnAwake = true;
    engine::Ref<engine::Rigidbody> blockRb;
};
