/*
 * Places the instance under the Manager group once CheckInstance accepts it.
 */
#include "game/stages/StageManager.h"

namespace Tavrin {

void StageManager::Awake() {
    if (!CheckInstance()) return;
    SetParent(GameStructureType::Manager);
}

}  // namespace Tavrin
