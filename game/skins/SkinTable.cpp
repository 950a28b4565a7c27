/*
 * Looks up a skin's model template in two steps, first the skin by id, then its colour by index.
 */
#include "game/skins/SkinTable.h"

#include <algorithm>

#include "engine/core/GameObject.h"

void SkinInfo::Fields(engine::FieldVisitor& v) {
    v("id", id);
    v("name", name);
    v("skins", skins);
}

engine::GameObject* SkinInfo::GetColor(int32_t colorId) const {
    // Must come first: with no colours last would be -1, and std::clamp needs its lower bound not
    // to exceed the upper.
    if (skins.empty()) return nullptr;
    const int32_t last = ColorCount() - 1;
    // With 4 colours, 6 becomes 3 and -1 becomes 0.
    const int32_t index = std::clamp(colorId, 0, last);
    return skins[static_cast<size_t>(index)].get();
}

void SkinTable::Fields(engine::FieldVisitor& v) {
    Asset::Fields(v);
    v("groupType", groupType);
    v("skinList", skinList);
}

// The pointer leads into skinList, so it must not be kept across a change to that list.
const SkinInfo* SkinTable::GetInfo(int32_t id) const {
    for (const SkinInfo& info : skinList)
        if (info.id == id) return &info;
    return nullptr;
}

engine::GameObject* SkinTable::GetSkin(int32_t id, int32_t colorId) const {
    const SkinInfo* info = GetInfo(id);
    return info ? info->GetColor(colorId) : nullptr;
}
