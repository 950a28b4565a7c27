#pragma once
// A designer-set table of one shop of the item shop.

#include <vector>

#include "engine/core/Asset.h"
#include "framework/shop/ShopType.h"
#include "framework/shop/SkinInfo.h"

namespace Tavrin::Skin {

class ShopTable : public engine::Asset {
public:
    void Fields(engine::FieldVisitor& v) override;

    ShopType shopType = ShopType::Skin;
    std::vector<SkinInfo> skinList;
};

}  // namespace Tavrin::Skin
