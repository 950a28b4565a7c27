#pragma once
// The display helper of pin-skin models: which of the model's pins to aim at.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/skins/ShopSkin.h"

class ShopPin : public ShopSkin {
public:
    void Fields(engine::FieldVisitor& v) override;

    // One of the first three pins at random; null without pins.
    engine::Transform* GetPin() const;

    // Designer-set.
    float diffHeight = 0.0f;
    std::vector<engine::Ref<engine::Transform>> pinList;
};
