/*
 * Sets up a level row; stageCount only reserves room, so StageCount() stays 0 until templates are
 * added.
 */
#include "game/stages/LevelInfo.h"

LevelInfo::LevelInfo(int32_t id_, int32_t stageCount) : id(id_) {
    if (stageCount > 0) stageList.reserve(static_cast<size_t>(stageCount));
}

void LevelInfo::Fields(engine::FieldVisitor& v) {
    v("id", id);
    v("distance", distance);
    v("stageList", stageList);
    v("difficultyList", difficultyList);
}
