/*
 * Runs a lucky box from its start check through spinning to its single collection, with the
 * stage's records reached through GimmickStageLink.
 */
#include "game/gimmicks/LuckyBoxObj.h"

#include "engine/physics/Collider.h"
#include "game/gimmicks/GimmickStageLink.h"

void LuckyBoxObj::Fields(engine::FieldVisitor& v) {
    MapObject::Fields(v);
    v("model", model);
    v("getEffect", getEffect);
}

void LuckyBoxObj::Start() {
    Activate();
    if (GimmickStageLink::CanHideLuckyBox()) Deactivate();
}

void LuckyBoxObj::Update() {
    Spin(model.get(), SpinSpeed);
}

void LuckyBoxObj::OnTriggerEnter(engine::Collider& other) {
    // Take succeeds once only, so a second ball touching the rising box neither records it again
    // nor replays the effect.
    if (!Take(other)) return;
    GimmickStageLink::GetLuckyBox();
    PlayEffect();
    if (Tavrin::BaseEffect* effect = getEffect.get()) effect->Emit(GetParticleCount);
}

void LuckyBoxObj::PlayEffect() { RiseAndVanish(1.0f); }
