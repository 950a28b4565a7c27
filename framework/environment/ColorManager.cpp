/*
 * Shows a visitor colorSchema after the base fields, but not currentColorInfo.
 */
#include "framework/environment/ColorManager.h"

namespace Tavrin {

void ColorManager::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("colorSchema", colorSchema);
}

}  // namespace Tavrin
