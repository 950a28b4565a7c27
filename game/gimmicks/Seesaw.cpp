/*
 * Registers the marker type; no behaviour needs implementing here.
 */
#include "game/gimmicks/Seesaw.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Seesaw)
