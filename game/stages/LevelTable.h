#pragma once
// A designer-set list of levels. Index n of a table of Max rows plays row n
// while n < Max; past the end it cycles rows 1 .. Max-1 (row 0, the tutorial,
// is played once):  row = n % (Max - 1) + 1.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Asset.h"
#include "game/stages/LevelInfo.h"

class LevelTable : public engine::Asset {
public:
    LevelTable();

    void Fields(engine::FieldVisitor& v) override;

    int32_t MaxLevel() const { return static_cast<int32_t>(rows_->size()); }

    // Row n % MaxLevel.
    const LevelInfo* GetTargetLevelInfo(int32_t n) const;
    // Row n % (MaxLevel - 1) + 1.
    const LevelInfo* GetLevelInfo(int32_t n) const;
    // The row that level index n plays: the target row below MaxLevel, the
    // cycling row from there on. Null only for an empty table.
    const LevelInfo* PickLevelInfo(int32_t n) const;

    // Takes levelType and the very row list of other: later changes to the
    // rows show in both tables.
    void Copy(const LevelTable& other);
    // Replaces the row list by a new one sorted by id (stable).
    void Rearrange();

    std::vector<LevelInfo>& levelInfoList() { return *rows_; }
    const std::vector<LevelInfo>& levelInfoList() const { return *rows_; }

    // Designer-set.
    LevelType levelType = LevelType::Normal;

private:
    std::shared_ptr<std::vector<LevelInfo>> rows_;
};
