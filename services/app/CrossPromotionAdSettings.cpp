#include "services/app/CrossPromotionAdSettings.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Lumetta::CrossPromotionAdSettings)
