/*
 * Registers the analytics settings type with the engine's type registry.
 */
#include "services/app/AnalyticsSettings.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Lumetta::Analytics::AnalyticsSettings)
