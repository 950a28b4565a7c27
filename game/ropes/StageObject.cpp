/*
 * Adds StageObject to the type registry and defines no behaviour.
 */
#include "game/ropes/StageObject.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(StageObject)
