/*
 * Registers TavrinCanvas with the engine's type registry, which adds no behaviour.
 */
#include "framework/ui/TavrinCanvas.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(TavrinCanvas)
