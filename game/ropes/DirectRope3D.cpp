/*
 * Adds the self-building rope to the type registry.
 */
#include "game/ropes/DirectRope3D.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(DirectRope3D)
