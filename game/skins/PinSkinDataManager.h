#pragma once
// Pin skins: the tables of the groups Pin and Pin2 (in that order), the
// current choice under "Pin" and colour records under "Pin_<id>".

#include "game/skins/SkinDataManagerBase.h"

class PinSkinDataManager : public SkinDataManagerBase<PinSkinDataManager> {
public:
    static constexpr const char* SkinKey = "Pin";
    static constexpr const char* RecordPrefix = "Pin_";
    static constexpr GroupType FirstGroup = GroupType::Pin;

    // A new record looks its skin up in the table of its group.
    const SkinTable* RecordTable(GroupType type) const { return FindTable(type); }

    // A random locked skin of the table at tableId (chest room: 0, box room: 1).
    const SkinInfo* GetNotUnlockSkin(int tableId) const {
        return tableId < 0 ? nullptr : GetNotUnlockSkinAt(static_cast<size_t>(tableId));
    }
};
