/*
 * Registers the coin-priced achievement type with the engine's type registry.
 */
#include "services/app/PayCoinAchievement.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Lumetta::PayCoinAchievement)
