/*
 * Registers ActorModel with the engine's type registry, under its full name.
 */
#include "framework/world/ActorModel.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Tavrin::ActorModel)
