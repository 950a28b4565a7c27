/*
 * Hands a row's fields to the field visitor; the item type is not among them, as it follows from
 * the achievement ref.
 */
#include "framework/shop/SkinInfo.h"

namespace Tavrin::Skin {

void SkinInfo::Fields(engine::FieldVisitor& v) {
    v("order", order);
    v("price", price);
    v("uniqueKey", uniqueKey);
    v("mySkin", mySkin);
    v("thumbnail", thumbnail);
    v("myColor", myColor);
    v("achievement", achievement);
    v("isHide", isHide);
}

}  // namespace Tavrin::Skin
