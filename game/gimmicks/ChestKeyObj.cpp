/*
 * Turns the key until a body takes it, then records it with the stage and plays the rise, the
 * vibration and the particle burst.
 */
#include "game/gimmicks/ChestKeyObj.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "feedback/TavrinVibration.h"
#include "game/gimmicks/GimmickStageLink.h"

void ChestKeyObj::Fields(engine::FieldVisitor& v) {
    MapObject::Fields(v);
    v("effect", effect);
    v("getEffect", getEffect);
}

void ChestKeyObj::Start() {
    if (auto* renderer = GetComponentInChildren<engine::MeshRenderer>()) model.Reset(renderer->transform());
    Activate();
    // Comes after Activate, which would otherwise show the key again in a level where one was
    // already collected.
    if (GimmickStageLink::HasChestKey()) Deactivate();
    if (Tavrin::BaseEffect* idle = effect.get()) idle->Play();
}

void ChestKeyObj::Update() {
    Spin(model.get(), SpinSpeed);
}

void ChestKeyObj::OnTriggerEnter(engine::Collider& other) {
    // Take decides whether the touch counts; a refused one neither records a key nor plays an
    // effect.
    if (!Take(other)) return;
    GimmickStageLink::GetChestKey();
    PlayEffect();
    if (Tavrin::BaseEffect* idle = effect.get()) idle->Stop();
    if (auto* vibration = TavrinVibration::Instance()) vibration->Vibrate(TavrinVibration::Type::MEDIUM, 0.08f, 2);
    if (Tavrin::BaseEffect* burst = getEffect.get()) burst->Emit(GetParticleCount);
}

void ChestKeyObj::PlayEffect() { RiseAndVanish(0.0f); }
