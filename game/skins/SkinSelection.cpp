/*
 * Registers the marker type with the engine; it adds nothing else.
 */
#include "game/skins/SkinSelection.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(SkinSelection)
