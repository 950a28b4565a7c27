#pragma once
// Ball skins: the tables of the groups Skin and Skin2 (in that order), the
// current choice under "Skin" and colour records under "Skin_<id>".

#include "game/skins/SkinDataManagerBase.h"

class SkinDataManager : public SkinDataManagerBase<SkinDataManager> {
public:
    using SkinSaveData = ::SkinSaveData;

    static constexpr const char* PlayerSkinKey = "PlayerSkin";
    static constexpr const char* SkinKey = "Skin";
    static constexpr const char* RecordPrefix = "Skin_";
    static constexpr GroupType FirstGroup = GroupType::Skin;

    // Position of a group in the list Skin, Skin2, Pin, Pin2 (the skin lists
    // append the pin tables to this manager's); its own inverse.
    static int GroupType2Index(GroupType type);

    // A new record looks its skin up by the group's position in the list.
    const SkinTable* RecordTable(GroupType type) const;

    // A random locked skin of the second table, or null.
    const SkinInfo* GetNotUnlockSkin() const { return GetNotUnlockSkinAt(1); }
};
