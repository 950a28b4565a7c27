/*
 * Registers the pin skin manager, whose behaviour sits in the headers.
 */
#include "game/skins/PinSkinDataManager.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(PinSkinDataManager)
