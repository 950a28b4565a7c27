/*
 * Shows the three lists to a visitor and searches the normal one by type.
 */
#include "framework/environment/ColorSchema.h"

namespace Tavrin {

void ColorSchema::Fields(engine::FieldVisitor& v) {
    Asset::Fields(v);
    v("normalColorList", normalColorList);
    v("crownColorList", crownColorList);
    v("bonusColorList", bonusColorList);
}

// The result points into normalColorList, so changing that list can invalidate it.
const ColorInfo* ColorSchema::GetInfo(ColorType type) const {
    for (const ColorInfo& info : normalColorList)
        if (info.colorType == type) return &info;
    return nullptr;
}

}  // namespace Tavrin
