#pragma once
// A cannon that fires in volleys: spawnCountOnOnce bodies `duration` apart,
// then a pause of repeatDuration. The total is checked only between volleys,
// so it may pass maxCountOfSpawn by up to spawnCountOnOnce − 1.

#include "engine/core/Vector3.h"
#include "game/gimmicks/CannonObj.h"

class RhythmCannonObj : public CannonObj {
public:
    void Fields(engine::FieldVisitor& v) override;

    // Designer-set.
    int32_t spawnCountOnOnce = 5;
    float repeatDuration = 3.0f;
    bool isRolling = true;

protected:
    engine::Routine Pop() override;

    // Which pool the shot numbered `shotInVolley` (from 1) comes from and
    // whether it may spin.
    virtual Tavrin::Spawner* ShotSpawner(int32_t shotInVolley, bool& mayRoll);

    // Whole numbers from −20 to 19 on each axis.
    static engine::Vector3 RandomSpin();
};
