/*
 * Registers Tavrin::ActorMover with the engine's type registry; its hooks stay empty.
 */
#include "framework/ActorMover.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Tavrin::ActorMover)
