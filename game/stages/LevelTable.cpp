#include "game/stages/LevelTable.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace {

// A row for an index the table has no rule for: a one-row table past its end
// would divide by zero and a negative index (reachable through ChangeLevel)
// would read before the list, so both fall back to a row that exists.
const LevelInfo* Fallback(const LevelTable& table, int32_t n, const char* why) {
    engine::Log::Warning("LevelTable " + table.name() + ": index " + std::to_string(n) + " " + why +
                         "; playing row 0");
    return &table.levelInfoList().front();
}

}  // namespace

LevelTable::LevelTable() : rows_(std::make_shared<std::vector<LevelInfo>>()) {}

void LevelTable::Fields(engine::FieldVisitor& v) {
    Asset::Fields(v);
    v("levelType", levelType);
    v("levelInfoList", *rows_);
}

const LevelInfo* LevelTable::GetTargetLevelInfo(int32_t n) const {
    const int32_t max = MaxLevel();
    if (max == 0) return nullptr;
    if (n < 0) return Fallback(*this, n, "is negative");
    return &(*rows_)[static_cast<size_t>(n % max)];
}

const LevelInfo* LevelTable::GetLevelInfo(int32_t n) const {
    const int32_t max = MaxLevel();
    if (max == 0) return nullptr;
    if (n < 0) return Fallback(*this, n, "is negative");
    if (max == 1) return Fallback(*this, n, "is past the end of a one-row table");
    return &(*rows_)[static_cast<size_t>(n % (max - 1) + 1)];
}

const LevelInfo* LevelTable::PickLevelInfo(int32_t n) const {
    if (MaxLevel() == 0) {
        engine::Log::Error("LevelTable " + name() + " has no rows");
        return nullptr;
    }
    return n < MaxLevel() ? GetTargetLevelInfo(n) : GetLevelInfo(n);
}

void LevelTable::Copy(const LevelTable& other) {
    levelType = other.levelType;
    rows_ = other.rows_;
}

void LevelTable::Rearrange() {
    auto sorted = std::make_shared<std::vector<LevelInfo>>(*rows_);
    std::stable_sort(sorted->begin(), sorted->end(),
                     [](const LevelInfo& a, const LevelInfo& b) { return a.id < b.id; });
    rows_ = std::move(sorted);
}
