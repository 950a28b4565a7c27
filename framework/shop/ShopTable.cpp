#include "framework/shop/ShopTable.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Tavrin::Skin::ShopTable)

namespace Tavrin::Skin {

void ShopTable::Fields(engine::FieldVisitor& v) {
    Asset::Fields(v);
    v("shopType", shopType);
    v("skinList", skinList);
}

}  // namespace Tavrin::Skin
