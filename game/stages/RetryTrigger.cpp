/*
 * Turns a collider entering the trigger into the body it belongs to, and shows the retry button if
 * that body is under stop judgement.
 */
#include "game/stages/RetryTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Collider.h"
#include "game/ropes/HangTarget3D.h"
#include "game/stages/StagePanels.h"

void RetryTrigger::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* go = other.gameObject();
    HangTarget3D* body = nullptr;
    // StageObject colliders are looked up one level above; with no parent, nothing is found.
    if (go->layer() == engine::LayerMask::NameToLayer("StageObject")) {
        engine::Transform* parent = go->transform()->parent();
        body = parent ? parent->gameObject()->GetComponent<HangTarget3D>() : nullptr;
    } else {
        body = go->GetComponent<HangTarget3D>();
    }
    if (!body || !body->HasStopJudgement()) return;
    if (GamePanel* panel = StagePanels::Game()) panel->UpdateRetryButtonState(true);
}
