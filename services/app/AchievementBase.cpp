/*
 * Supplies the defaults for achievements without measurable progress: IsCompleted() refuses every
 * value, and the ratio is all or nothing, following isUnlocked.
 */
#include "services/app/AchievementBase.h"

namespace Lumetta {

std::string AchievementBase::GetKey(bool /*refresh*/) { return key; }
std::string AchievementBase::GetDescription() { return howToUnlockText; }
bool AchievementBase::IsCompleted(int64_t /*current*/, const std::string& /*paramKey*/) { return false; }
std::string AchievementBase::GetRatioText() { return std::string(); }
float AchievementBase::GetRatio() { return isUnlocked ? 1.0f : 0.0f; }

}  // namespace Lumetta
