#pragma once
// A rhythm cannon that fires a chest key as the putKeyTimingNum-th shot
// (counted from 1) of every volley, from its key pool and without spin.

#include "engine/core/Ref.h"
#include "framework/pooling/Spawner.h"
#include "game/gimmicks/RhythmCannonObj.h"

class KeyCannonObj : public RhythmCannonObj {
public:
    void Fields(engine::FieldVisitor& v) override;

    // Designer-set.
    engine::Ref<Tavrin::Spawner> keySpawner;
    int32_t putKeyTimingNum = 2;

protected:
    Tavrin::Spawner* ShotSpawner(int32_t shotInVolley, bool& mayRoll) override;
};
