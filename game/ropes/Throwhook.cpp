/*
 * Registers the marker type with the engine; nothing else runs here.
 */
#include "game/ropes/Throwhook.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Throwhook)
