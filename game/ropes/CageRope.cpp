/*
 * Only registers the marker type with the engine's type registry.
 */
#include "game/ropes/CageRope.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(CageRope)
