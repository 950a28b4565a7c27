#pragma once
// An achievement reached when one of the user record's counters, compared
// with the target, satisfies the comparison (at least 100 games, say). The
// extension types watch the extension value named by paramName.

#include <cstdint>

#include "services/app/AchievementBase.h"
#include "services/app/Calculator.h"

namespace Lumetta {

class Achievement : public AchievementBase {
public:
    enum class AchievementType : int32_t {
        TotalGames = 2,
        TotalLoginDays = 12,
        ContinuousLoginDays = 13,
        BestScore = 21,
        TotalScore = 22,
        TotalContinueTimes = 32,
        BestExtensionParam = 101,
        TotalExtensionParam = 102,
    };

    AchievementType type = AchievementType::TotalGames;
    Calculator::CompareOperation compare = Calculator::CompareOperation::GreaterThanOrEqualTo;

    void Fields(engine::FieldVisitor& v) override {
        AchievementBase::Fields(v);
        v("type", type);
        v("compare", compare);
    }

    static bool IsExtensionType(AchievementType type) {
        return type == AchievementType::BestExtensionParam || type == AchievementType::TotalExtensionParam;
    }

    bool IsCompleted(int64_t current, const std::string& paramKey) override;
    // The watched counter's value now.
    int64_t CurrentValue() const;
    std::string GetRatioText() override;
    float GetRatio() override;
};

}  // namespace Lumetta

ENGINE_ENUM_NAMES(Lumetta::Achievement::AchievementType, {"TotalGames", 2}, {"TotalLoginDays", 12},
                  {"ContinuousLoginDays", 13}, {"BestScore", 21}, {"TotalScore", 22}, {"TotalContinueTimes", 32},
                  {"BestExtensionParam", 101}, {"TotalExtensionParam", 102})
