/*
 * Starts the game on a press, then gives up its own raycasts before the hider takes them over, and
 * deactivates itself last.
 */
#include "game/stages/GameStartTrigger.h"

#include "framework/core/GameManager.h"

void GameStartTrigger::Fields(engine::FieldVisitor& v) {
    ImageParts::Fields(v);
    v("skipButtonHider", skipButtonHider);
}

void GameStartTrigger::OnPointerDown(engine::PointerEventData& /*e*/) {
    if (auto* game = Tavrin::GameManager::Instance()) game->StartGame();
    UpdateRaycastTarget(false);
    if (SkipButtonHider* hider = skipButtonHider.get()) hider->UpdateRaycastTarget(true);
    Deactivate();
}
