/*
 * Passes a ball's entry into the volume on to the current stage; other colliders are ignored, and
 * without a manager or stage the entry is dropped.
 */
#include "game/stages/FrameOutJudgment.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/ropes/BallModel.h"
#include "game/stages/ThisStageManager.h"

void FrameOutJudgment::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* go = other.gameObject();
    if (!go->CompareTag("StageObject") || !go->GetComponent<BallModel>()) return;
    ThisStageManager* manager = ThisStageManager::Instance();
    if (Stage* stage = manager ? manager->CurrentStage() : nullptr) stage->OnFrameOutBall();
}
