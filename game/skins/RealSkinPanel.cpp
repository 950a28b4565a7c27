/*
 * Registers the panel type so that scenes can hold it.
 */
#include "game/skins/RealSkinPanel.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(RealSkinPanel)
