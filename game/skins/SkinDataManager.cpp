/*
 * Finds a skin table by group: Pin maps to place 2, Skin2 to 1, others to their own number; a
 * place outside the list gives null.
 */
#include "game/skins/SkinDataManager.h"

int SkinDataManager::GroupType2Index(GroupType type) {
    switch (type) {
        case GroupType::Pin: return 2;
        case GroupType::Skin2: return 1;
        default: return static_cast<int>(type);
    }
}

const SkinTable* SkinDataManager::RecordTable(GroupType type) const {
    const int index = GroupType2Index(type);
    return index < 0 ? nullptr : TableAt(static_cast<size_t>(index));
}
