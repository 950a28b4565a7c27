#pragma once
// Designer-set achievements tested against the user record; the keys of the
// unlocked ones are kept as the enciphered record "AchievementDataKey". A
// settings asset ("Settings/AchievementManager") lists the achievements.
// Main thread only.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "services/app/Achievement.h"
#include "services/app/PayCoinAchievement.h"
#include "services/app/SettingsObject.h"

namespace Lumetta {

class AchievementManager final : public SettingsObject<AchievementManager> {
public:
    static constexpr const char* AchievementDataKey = "AchievementDataKey";

    struct AchievementData {
        std::vector<std::string> UnlockedAchievementKeys;
        void Fields(engine::FieldVisitor& v) { v("UnlockedAchievementKeys", UnlockedAchievementKeys); }
    };

    std::vector<engine::Ref<AchievementBase>> achievements;
    // The achievements each unlock made.
    engine::Event<const std::vector<AchievementBase*>&> OnAchievementUnlocked;
    AchievementData data;

    void Fields(engine::FieldVisitor& v) override { v("achievements", achievements); }

    void Init() override;
    void CheckAllAchievements();
    void CheckLoginAchievements();
    void CheckGameAchievements();
    // Spends the price from the achievement's coin; unlocks it when that succeeded.
    bool TryPurchaseAchievement(const std::string& itemName);
    bool TryPurchaseAchievement(PayCoinAchievement& item);
    bool IsUnlocked(const AchievementBase& achievement) const;

    void LoadData();
    bool SaveData();
    void ResetData();

private:
    using Check = std::vector<std::pair<Achievement::AchievementType, int64_t>>;
    void CheckCounters(const Check& counters, std::vector<AchievementBase*>& completed);
    void Unlock(const std::vector<AchievementBase*>& list);
};

}  // namespace Lumetta
