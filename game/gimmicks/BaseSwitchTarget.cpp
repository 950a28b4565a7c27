/*
 * Registers the switch target type, whose base PlayAnimation does nothing.
 */
#include "game/gimmicks/BaseSwitchTarget.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(BaseSwitchTarget)
