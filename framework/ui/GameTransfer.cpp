/*
 * Passes a pointer press through the overridable OnPress and OnDown to GameManager, and does
 * nothing without a manager.
 */
#include "framework/ui/GameTransfer.h"

#include "framework/core/GameManager.h"

namespace Tavrin {

void GameTransfer::OnPointerDown(engine::PointerEventData&) { OnPress(); }

void GameTransfer::OnPress() { OnDown(); }

void GameTransfer::OnDown() {
    if (GameManager* manager = GameManager::Instance()) manager->StartGame();
}

}  // namespace Tavrin
