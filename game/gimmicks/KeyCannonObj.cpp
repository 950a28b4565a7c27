/*
 * Swaps the pool for one shot of each volley and leaves firing, timing and all other shots to the
 * base cannon.
 */
#include "game/gimmicks/KeyCannonObj.h"

void KeyCannonObj::Fields(engine::FieldVisitor& v) {
    RhythmCannonObj::Fields(v);
    v("keySpawner", keySpawner);
    v("putKeyTimingNum", putKeyTimingNum);
}

Tavrin::Spawner* KeyCannonObj::ShotSpawner(int32_t shotInVolley, bool& mayRoll) {
    // Shots count from 1, so a putKeyTimingNum of 0 or above spawnCountOnOnce matches no shot and
    // no key is fired.
    if (shotInVolley != putKeyTimingNum) return RhythmCannonObj::ShotSpawner(shotInVolley, mayRoll);
    mayRoll = false;
    return keySpawner.get();
}
