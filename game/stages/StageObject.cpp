/*
 * Registers StageObject with the engine's type registry.
 */
#include "game/stages/StageObject.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(StageObject)
