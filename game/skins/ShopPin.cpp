#include "game/skins/ShopPin.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

void ShopPin::Fields(engine::FieldVisitor& v) {
    ShopSkin::Fields(v);
    v("diffHeight", diffHeight);
    v("pinList", pinList);
}

engine::Transform* ShopPin::GetPin() const {
    // A model with fewer than three pins draws among the ones it has.
    const int count = std::min(static_cast<int>(pinList.size()), 3);
    if (count == 0) return nullptr;
    return pinList[static_cast<size_t>(engine::Random::Range(0, count))].get();
}
