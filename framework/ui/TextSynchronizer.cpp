/*
 * Registers TextSynchronizer with the engine's type registry, under its full name.
 */
#include "framework/ui/TextSynchronizer.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Tavrin::TextSynchronizer)
