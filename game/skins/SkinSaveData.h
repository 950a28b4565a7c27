#pragma once
// One skin's colour record: which of its colours are unlocked. Colour 0 is
// always unlocked. Saved as compact JSON {"skinId":s,"unlockList":[...]}.

#include <cstdint>
#include <vector>

#include "engine/core/FieldVisitor.h"

class SkinSaveData {
public:
    SkinSaveData() = default;
    SkinSaveData(int32_t id, int32_t colorCount, bool isUnlockAll) : skinId(id) {
        unlockList.assign(static_cast<size_t>(colorCount > 0 ? colorCount : 1), false);
        unlockList[0] = true;
        if (isUnlockAll) unlockList.assign(unlockList.size(), true);
    }

    void Fields(engine::FieldVisitor& v) {
        v("skinId", skinId);
        v("unlockList", unlockList);
    }

    bool HasLockedColor() const {
        for (bool unlocked : unlockList)
            if (!unlocked) return true;
        return false;
    }

    int32_t skinId = 0;
    std::vector<bool> unlockList;
};
