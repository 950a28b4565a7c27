#include "framework/ui/GameTransfer.h"

#include "engine/core/TypeRegistry.h"
#include "framework/core/GameManager.h"

namespace Tavrin {

void GameTransfer::OnPointerDown(engine::PointerEventData&) { OnPress(); }

void GameTransfer::OnPress() { OnDown(); }

void GameTransfer::OnDown() {
    if (GameManager* manager = GameManager::Instance()) manager->StartGame();
}

}  // namespace Tavrin

ENGINE_REGISTER_TYPE(Tavrin::GameTransfer)
