#include "framework/core/Config.h"

#include "engine/core/TypeRegistry.h"

namespace Tavrin {

void Config::Awake() {
    SingletonComponent::Awake();
    SetParent(GameStructureType::Common);
}

}  // namespace Tavrin

ENGINE_REGISTER_TYPE(Tavrin::Config)
