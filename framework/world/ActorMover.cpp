/*
 * Registers ActorMover with the engine's type registry, under its full name.
 */
#include "framework/world/ActorMover.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Tavrin::ActorMover)
