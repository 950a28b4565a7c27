#pragma once
// A designer-set flat list of stage templates. Kept for level design tools;
// the running game reads level tables instead.

#include <cstdint>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

enum class StageType : int32_t {
    Classic = 0,
};

ENGINE_ENUM_NAMES(StageType, {"Classic", 0})

class StageTable : public engine::Asset {
public:
    void Fields(engine::FieldVisitor& v) override;

    int32_t MaxLevel() const { return static_cast<int32_t>(stageTemplateList.size()); }

    // Entry n % MaxLevel; null for an empty table.
    engine::GameObject* GetTargetStage(int32_t n) const;
    // Entry n % (MaxLevel - 1) + 1, with the level table's guards.
    engine::GameObject* GetStage(int32_t n) const;

    // Designer-set.
    StageType stageType = StageType::Classic;
    std::vector<engine::Ref<engine::GameObject>> stageTemplateList;
};
