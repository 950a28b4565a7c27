/*
 * Exposes the car model's designer values and derives its theme colour from the gradient.
 */
#include "game/skins/CarSkin.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(CarSkin)

void CarSkin::Fields(engine::FieldVisitor& v) {
    MapObject::Fields(v);
    v("traceTrailWidth", traceTrailWidth);
    v("distanceOfTire", distanceOfTire);
    v("isShowTailLump", isShowTailLump);
    v("tailLumpPos", tailLumpPos);
    v("themaColor", themaColor);
    v("matType", matType);
}

// Later gradient keys have no influence; the empty test comes first because front() needs at least
// one key.
engine::Color CarSkin::ThemeColor() const {
    const auto& keys = themaColor.colorKeys();
    return keys.empty() ? engine::Color::white : keys.front().color;
}
