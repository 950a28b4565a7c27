#pragma once
// The environment's colour sets: normal ones (cycled every three levels),
// crown ones for Rich stages (one per level) and the bonus one.

#include <vector>

#include "engine/core/Asset.h"
#include "framework/environment/ColorInfo.h"

namespace Tavrin {

class ColorSchema : public engine::Asset {
public:
    void Fields(engine::FieldVisitor& v) override;

    int MaxSchemaCount() const { return static_cast<int>(normalColorList.size()); }
    // The first normal set of that colour type, or null.
    const ColorInfo* GetInfo(ColorType type) const;

    std::vector<ColorInfo> normalColorList;
    std::vector<ColorInfo> crownColorList;
    std::vector<ColorInfo> bonusColorList;
};

}  // namespace Tavrin
