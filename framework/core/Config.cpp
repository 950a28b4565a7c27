/*
 * Puts the switches' object under the Common group on Awake.
 */
#include "framework/core/Config.h"

namespace Tavrin {

void Config::Awake() {
    SingletonComponent::Awake();
    SetParent(GameStructureType::Common);
}

}  // namespace Tavrin
