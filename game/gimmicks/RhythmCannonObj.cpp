/*
 * Fires volleys from pools in the Pop routine. For each shot ShotSpawner names the pool and
 * whether spin is allowed, which is where a derived cannon steps in; Load supplies the body, and
 * Kick follows once its old motion is cleared.
 */
#include "game/gimmicks/RhythmCannonObj.h"

#include "engine/core/Random.h"
#include "engine/core/Vector3.h"

void RhythmCannonObj::Fields(engine::FieldVisitor& v) {
    CannonObj::Fields(v);
    v("spawnCountOnOnce", spawnCountOnOnce);
    v("repeatDuration", repeatDuration);
    v("isRolling", isRolling);
}

Tavrin::Spawner* RhythmCannonObj::ShotSpawner(int32_t /*shotInVolley*/, bool& mayRoll) {
    mayRoll = true;
    return objSpawner.get();
}

engine::Vector3 RhythmCannonObj::RandomSpin() {
    const auto whole = [] { return static_cast<float>(engine::Random::Range(-20, 20)); };
    // A braced list draws in order: x, then y, then z.
    return {whole(), whole(), whole()};
}

engine::Routine RhythmCannonObj::Pop() {
    int32_t count = 0;
    // With no shots allowed the cannon must stop here, since the total is not tested until a full
    // volley is over.
    if (maxCountOfSpawn <= 0) co_return;
    for (;;) {
        for (int32_t n = 0; n < spawnCountOnOnce; ++n) {
            bool mayRoll = true;
            Tavrin::Spawner* spawner = ShotSpawner(n + 1, mayRoll);
            if (engine::Rigidbody* rb = Load(spawner)) {
                // A pooled body comes back with the motion it had when it was put away.
                rb->SetVelocity(engine::Vector3::zero);
                rb->SetAngularVelocity(engine::Vector3::zero);
                Kick(rb);
                if (isRolling && mayRoll) rb->AddTorque(RandomSpin(), engine::ForceMode::Impulse);
            }
            // A shot that Load could not supply still takes its time and counts. The wait also
            // follows the last shot, so volleys are duration + repeatDuration apart.
            co_await engine::Seconds{duration};
            ++count;
        }
        co_await engine::Seconds{repeatDuration};
        // With 5 shots a volley and a maximum of 12, the count reads 5, 10, then 15, and the
        // cannon stops at 15.
        if (count >= maxCountOfSpawn) co_return;
    }
}
