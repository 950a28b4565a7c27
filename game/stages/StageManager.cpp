/*
 * Moves the manager under the Manager group, unless the singleton check turns it away.
 */
#include "game/stages/StageManager.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Tavrin::StageManager)

namespace Tavrin {

void StageManager::Awake() {
    if (!CheckInstance()) return;
    SetParent(GameStructureType::Manager);
}

}  // namespace Tavrin
