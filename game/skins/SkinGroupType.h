#pragma once
// How the skins of a group are won, and the fixed mappings between the four
// skin groups and the order of the garage's pages (Skin, Skin2, Pin, Pin2).

#include <cstdint>

#include "engine/core/FieldVisitor.h"
#include "game/skins/GroupType.h"

enum class SkinGroupType : int32_t {
    Coin = 0,      // random unlock for coins
    ChestKey = 1,  // the chest room's prize
    Box = 2,       // the box room's prize
};

ENGINE_ENUM_NAMES(SkinGroupType, {"Coin", 0}, {"ChestKey", 1}, {"Box", 2})

namespace SkinGroups {

inline bool IsBallSkin(GroupType type) { return type == GroupType::Skin || type == GroupType::Skin2; }

// Page index of a group: Skin 0, Pin 2, Skin2 1, Pin2 3; its own inverse.
// Values outside the four map to themselves.
inline int GroupType2Index(GroupType type) {
    switch (type) {
        case GroupType::Pin: return 2;
        case GroupType::Skin2: return 1;
        default: return static_cast<int>(type);
    }
}
inline GroupType Index2GroupType(int index) {
    switch (index) {
        case 1: return GroupType::Skin2;
        case 2: return GroupType::Pin;
        default: return static_cast<GroupType>(index);
    }
}

inline SkinGroupType GetSkinGroupType(GroupType type) {
    switch (type) {
        case GroupType::Pin: return SkinGroupType::ChestKey;
        case GroupType::Pin2: return SkinGroupType::Box;
        default: return SkinGroupType::Coin;
    }
}

}  // namespace SkinGroups
