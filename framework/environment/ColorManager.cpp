#include "framework/environment/ColorManager.h"

#include "engine/core/TypeRegistry.h"

namespace Tavrin {

void ColorManager::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("colorSchema", colorSchema);
}

}  // namespace Tavrin

ENGINE_REGISTER_TYPE(Tavrin::ColorManager)
