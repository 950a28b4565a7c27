/*
 * Turns the first tagged trigger contact of a flat pin into a throw and one knock for the current
 * stage. The trigger handler picks the rate, and OnCollide sets the latch, throws and reports, in
 * that order.
 */
#include "game/stages/Target2d.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "game/stages/FlatTargetThrow.h"
#include "game/stages/ThisStageManager.h"

void Target2d::Fields(engine::FieldVisitor& v) {
    BaseTarget::Fields(v);
    v("modelTrans", modelTrans);
}

void Target2d::Start() { FlatTargetThrow::MakeModelTrigger(modelTrans.get()); }

void Target2d::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isCollided) return;
    engine::GameObject* go = other.gameObject();
    if (go->CompareTag("CollideObj")) OnCollide(go->transform(), 0.8f);
    else if (go->CompareTag("StageObject")) OnCollide(go->transform(), 1.0f);
}

void Target2d::OnCollide(engine::Transform* other, float rate) {
    // Checked again here because OnCollide is public and can be called without the trigger
    // handler.
    if (isCollided) return;
    isCollided = true;
    FlatTargetThrow::Throw(transform(), other, rate);
    ThisStageManager* manager = ThisStageManager::Instance();
    // With no manager or no stage the pin is still thrown, but no knock is counted.
    if (Stage* stage = manager ? manager->CurrentStage() : nullptr) stage->OnKnock(1);
}
