#pragma once
// One row of a shop table: an item of the item shop, its place, its price in
// coins or the achievement that gives it, its model and picture.

#include <cstdint>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "framework/shop/SkinItemType.h"
#include "services/app/AchievementBase.h"

namespace Tavrin::Skin {

class SkinInfo {
public:
    void Fields(engine::FieldVisitor& v);

    SkinItemType MyItemType() const { return achievement ? SkinItemType::Achievement : SkinItemType::Coin; }

    int32_t order = 0;
    int32_t price = 0;
    // The second part of the item's saved key.
    std::string uniqueKey = "Skin";
    engine::Ref<engine::GameObject> mySkin;
    engine::Ref<engine::Sprite> thumbnail;
    engine::Color myColor = engine::Color::white;
    engine::Ref<Lumetta::AchievementBase> achievement;
    bool isHide = false;
};

}  // namespace Tavrin::Skin
