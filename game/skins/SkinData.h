#pragma once
// The player's current choice in one kind of skin: group, skin and colour.
// Saved as compact JSON {"groupType":g,"skinId":s,"colorId":c}.

#include <cstdint>

#include "engine/core/FieldVisitor.h"
#include "game/skins/GroupType.h"

class SkinData {
public:
    SkinData() = default;
    explicit SkinData(GroupType group) : groupType(group) {}
    SkinData(GroupType group, int32_t skin, int32_t color) : groupType(group), skinId(skin), colorId(color) {}

    void Fields(engine::FieldVisitor& v) {
        v("groupType", groupType);
        v("skinId", skinId);
        v("colorId", colorId);
    }

    bool operator==(const SkinData&) const = default;

    GroupType groupType = GroupType::Skin;
    int32_t skinId = 0;
    int32_t colorId = 0;
};
