/*
 * Reads the watched counter from the user record for progress display, while the completion test
 * takes its number from the caller. AchievementManager passes counters in that way when it checks
 * for unlocks.
 */
#include "services/app/Achievement.h"

#include <algorithm>

#include "services/app/UserDataManager.h"

namespace Lumetta {

bool Achievement::IsCompleted(int64_t current, const std::string& paramKey) {
    // Other types ignore paramKey, so their callers may pass an empty one.
    if (IsExtensionType(type) && paramKey != paramName) return false;
    return Calculator::Calculate<int64_t>(current, compare, value);
}

int64_t Achievement::CurrentValue() const {
    const UserDataManager& user = *UserDataManager::Instance();
    switch (type) {
        case AchievementType::TotalGames: return user.GetTotalGames();
        case AchievementType::TotalLoginDays: return user.GetTotalLoginDays();
        case AchievementType::ContinuousLoginDays: return user.GetContinuousLoginDays();
        case AchievementType::BestScore: return user.GetBestScore();
        case AchievementType::TotalScore: return user.GetTotalScore();
        case AchievementType::TotalContinueTimes: return user.GetTotalContinues();
        case AchievementType::BestExtensionParam: return user.GetBestValue(paramName);
        case AchievementType::TotalExtensionParam: return user.GetTotalValue(paramName);
    }
    return 0;
}

std::string Achievement::GetRatioText() {
    // Only the upper end is capped: 130 games against a target of 100 shows "100/100".
    return std::to_string(std::min<int64_t>(CurrentValue(), value)) + "/" + std::to_string(value);
}

float Achievement::GetRatio() {
    // An unlocked achievement stays full even if its counter has since dropped, as a streak of
    // login days can.
    if (isUnlocked) return 1.0f;
    if (value <= 0) return 0.0f;
    return std::clamp(static_cast<float>(CurrentValue()) / static_cast<float>(value), 0.0f, 1.0f);
}

}  // namespace Lumetta
