/*
 * Enters the InstantRope3D type in the engine's type registry.
 */
#include "game/ropes/InstantRope3D.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(InstantRope3D)
