#pragma once
// One row of a level table: the level's stage templates in play order and the
// spacing the stage slider uses between them.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

enum class LevelType : int32_t {
    Normal = 0,
    Bonus = 1,
};

ENGINE_ENUM_NAMES(LevelType, {"Normal", 0}, {"Bonus", 1})

class LevelInfo {
public:
    LevelInfo() = default;
    // An empty stage list with room for stageCount templates.
    LevelInfo(int32_t id, int32_t stageCount);

    void Fields(engine::FieldVisitor& v);

    int32_t StageCount() const { return static_cast<int32_t>(stageList.size()); }

    // Designer-set.
    int32_t id = 0;
    int32_t distance = 0;
    std::vector<engine::Ref<engine::GameObject>> stageList;
    // Per stage, the difficulty band the level checker holds it to
    // ("tutorial", "easy", "medium", "hard"); the game does not read it.
    std::vector<std::string> difficultyList;
};
