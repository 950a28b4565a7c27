#pragma once
// A cannon: once its stage is live it fires bodies from its own pool along
// its up axis, one every `duration` seconds, maxCountOfSpawn in all.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Rigidbody.h"
#include "framework/pooling/Spawner.h"
#include "game/ropes/IBaseGimmick.h"

class CannonObj : public engine::Behaviour, public IBaseGimmick {
public:
    CannonObj() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

    void Active() override;
    void FinishGimmick() override;

    bool IsFiring() const;

    // Designer-set.
    engine::Ref<Tavrin::Spawner> objSpawner;
    int32_t maxCountOfSpawn = 60;
    int32_t power = 0;
    float duration = 0.5f;

protected:
    // The firing routine.
    virtual engine::Routine Pop();

    // A body from `spawner` placed at the cannon's mouth; null when the pool
    // gives nothing.
    engine::Rigidbody* Load(Tavrin::Spawner* spawner);
    void Kick(engine::Rigidbody* rb) const;

    engine::RoutineHandle popCor;
};
