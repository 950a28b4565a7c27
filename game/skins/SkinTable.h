#pragma once
// A designer-set table of one skin group: each skin has an id, a name unique
// in its group (used in unlock keys) and one model template per colour.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/skins/GroupType.h"

class SkinInfo {
public:
    void Fields(engine::FieldVisitor& v);

    int32_t ColorCount() const { return static_cast<int32_t>(skins.size()); }
    // The template of colorId, clamped to the last colour; null without colours.
    engine::GameObject* GetColor(int32_t colorId) const;

    int32_t id = 0;
    std::string name;
    // Index = colour id.
    std::vector<engine::Ref<engine::GameObject>> skins;
};

class SkinTable : public engine::Asset {
public:
    void Fields(engine::FieldVisitor& v) override;

    int32_t SkinCount() const { return static_cast<int32_t>(skinList.size()); }
    // The first skin with that id, or null.
    const SkinInfo* GetInfo(int32_t id) const;
    // That skin's template at min(colorId, last colour), or null.
    engine::GameObject* GetSkin(int32_t id, int32_t colorId) const;

    // Designer-set.
    GroupType groupType = GroupType::Skin;
    std::vector<SkinInfo> skinList;
};
