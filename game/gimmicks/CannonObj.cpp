/*
 * Runs one firing routine at a time: Active starts Pop, which loads a body, waits a frame, kicks
 * it and pauses before the next. FinishGimmick stops the routine and leaves bodies already fired
 * as they are.
 */
#include "game/gimmicks/CannonObj.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void CannonObj::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("objSpawner", objSpawner);
    v("maxCountOfSpawn", maxCountOfSpawn);
    v("power", power);
    v("duration", duration);
}

void CannonObj::Start() { objSpawner.Reset(GetComponent<Tavrin::Spawner>()); }

void CannonObj::Active() {
    // Covers an Active that comes before Start has looked the spawner up.
    if (!objSpawner) objSpawner.Reset(GetComponent<Tavrin::Spawner>());
    // A second start replaces the running stream rather than doubling it.
    if (popCor) StopRoutine(popCor);
    popCor = StartRoutine(Pop());
}

void CannonObj::FinishGimmick() {
    if (popCor) StopRoutine(popCor);
}

bool CannonObj::IsFiring() const { return popCor && engine::RoutineScheduler::IsRunning(popCor); }

engine::Rigidbody* CannonObj::Load(Tavrin::Spawner* spawner) {
    engine::Transform* shot = spawner ? spawner->Spawn() : nullptr;
    if (!shot) return nullptr;
    // The cannon's mouth is its own origin, whoever the copy's parent is.
    shot->SetPosition(transform()->position());
    return shot->gameObject()->GetComponent<engine::Rigidbody>();
}

void CannonObj::Kick(engine::Rigidbody* rb) const {
    if (rb) rb->AddForce(transform()->up() * static_cast<float>(power), engine::ForceMode::VelocityChange);
}

engine::Routine CannonObj::Pop() {
    int32_t count = 0;
    while (count < maxCountOfSpawn) {
        // Held as a Ref because the body may be destroyed during the frame wait; Kick accepts
        // null.
        engine::Ref<engine::Rigidbody> rb(Load(objSpawner.get()));
        co_await engine::NextFrame{};
        Kick(rb.get());
        // A load that gave nothing still counts, so an empty pool can't keep the loop running.
        // Three shots at 0.5 seconds take about 1.5 seconds plus three frames.
        ++count;
        co_await engine::Seconds{duration};
    }
}
