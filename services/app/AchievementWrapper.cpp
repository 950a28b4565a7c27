/*
 * Registers the wrapper type with the engine's type registry.
 */
#include "services/app/AchievementWrapper.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Lumetta::AchievementWrapper)
