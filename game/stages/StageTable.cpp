/*
 * Picks templates by wrapping the level number round the list; negative numbers give the first
 * entry.
 */
#include "game/stages/StageTable.h"

#include "engine/core/GameObject.h"

void StageTable::Fields(engine::FieldVisitor& v) {
    Asset::Fields(v);
    v("stageType", stageType);
    v("stageTemplateList", stageTemplateList);
}

engine::GameObject* StageTable::GetTargetStage(int32_t n) const {
    const int32_t max = MaxLevel();
    if (max == 0) return nullptr;
    if (n < 0) return stageTemplateList.front().get();
    return stageTemplateList[static_cast<size_t>(n % max)].get();
}

engine::GameObject* StageTable::GetStage(int32_t n) const {
    const int32_t max = MaxLevel();
    if (max == 0) return nullptr;
    if (n < 0 || max == 1) return stageTemplateList.front().get();
    // Entry 0 is left out of the cycle: with 5 entries, n = 3 gives entry 4 and n = 4 returns to
    // entry 1.
    return stageTemplateList[static_cast<size_t>(n % (max - 1) + 1)].get();
}
