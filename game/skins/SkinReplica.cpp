/*
 * Registers the marker type with the engine; no other code runs here.
 */
#include "game/skins/SkinReplica.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(SkinReplica)
