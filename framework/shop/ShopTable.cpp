/*
 * Hands a shop table's type and rows to the field visitor.
 */
#include "framework/shop/ShopTable.h"

namespace Tavrin::Skin {

void ShopTable::Fields(engine::FieldVisitor& v) {
    Asset::Fields(v);
    v("shopType", shopType);
    v("skinList", skinList);
}

}  // namespace Tavrin::Skin
