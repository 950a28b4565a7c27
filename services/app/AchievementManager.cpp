/*
 * Finds achievements whose targets the user record now meets, and unlocks them. The checks gather
 * completed entries in a list and hand it to Unlock, which records the keys, sends analytics,
 * tells listeners and saves. Purchases reach the same Unlock after paying. The isUnlocked flag on
 * each achievement mirrors the saved keys, and the checks rely on it, so LoadData must run before
 * them.
 */
#include "services/app/AchievementManager.h"

#include <algorithm>

#include "services/app/AnalyticsManager.h"
#include "services/app/DefaultEventKeys.h"
#include "services/app/EncryptedPrefs.h"
#include "services/app/UserDataManager.h"

namespace Lumetta {
namespace {

using Type = Achievement::AchievementType;
using IOUtility::EncryptedPrefs;

}  // namespace

void AchievementManager::Init() {
    if (isInitialized) return;
    isInitialized = true;
    // Loading first restores the flags; without it, achievements unlocked in earlier runs would be
    // reported and recorded again.
    LoadData();
    CheckLoginAchievements();
    CheckGameAchievements();
}

void AchievementManager::CheckAllAchievements() {
    CheckLoginAchievements();
    CheckGameAchievements();
}

// Appends to completed without unlocking anything. Empty references and entries that are not an
// Achievement are skipped.
void AchievementManager::CheckCounters(const Check& counters, std::vector<AchievementBase*>& completed) {
    for (const engine::Ref<AchievementBase>& ref : achievements) {
        auto* achievement = dynamic_cast<Achievement*>(ref.get());
        if (!achievement || achievement->IsUnlocked()) continue;
        // The flag is set only later, in Unlock, so an asset listed twice in achievements would
        // otherwise be collected twice.
        if (std::find(completed.begin(), completed.end(), achievement) != completed.end()) continue;
        for (const auto& [type, current] : counters) {
            if (achievement->type == type && achievement->IsCompleted(current, std::string())) {
                completed.push_back(achievement);
                break;
            }
        }
    }
}

void AchievementManager::CheckLoginAchievements() {
    const UserDataManager::UserData& user = UserDataManager::Instance()->data;
    std::vector<AchievementBase*> completed;
    CheckCounters({{Type::TotalLoginDays, user.TotalLoginDays}, {Type::ContinuousLoginDays, user.ContinuousLoginDays}},
                  completed);
    Unlock(completed);
}

void AchievementManager::CheckGameAchievements() {
    UserDataManager& userManager = *UserDataManager::Instance();
    const UserDataManager::UserData& user = userManager.data;
    std::vector<AchievementBase*> completed;
    CheckCounters({{Type::TotalGames, user.TotalGames},
                   {Type::BestScore, user.BestScore},
                   {Type::TotalScore, user.TotalScore},
                   {Type::TotalContinueTimes, user.TotalContinues}},
                  completed);
    // Extension values join the same list as the plain counters, so one check makes at most one
    // event and one save. An achievement whose paramName has no recorded value is not tested.
    for (const auto& [key, value] : userManager.AllExtensionValues()) {
        for (const engine::Ref<AchievementBase>& ref : achievements) {
            auto* achievement = dynamic_cast<Achievement*>(ref.get());
            if (!achievement || achievement->IsUnlocked()) continue;
            if (std::find(completed.begin(), completed.end(), achievement) != completed.end()) continue;
            const bool best = achievement->type == Type::BestExtensionParam;
            const bool total = achievement->type == Type::TotalExtensionParam;
            // IsCompleted also matches the key with paramName. For a target of at least 100, a
            // Best of 40 and a Total of 120 complete the total type but not the best type.
            if ((best && achievement->IsCompleted(value.Best, key)) ||
                (total && achievement->IsCompleted(value.Total, key)))
                completed.push_back(achievement);
        }
    }
    Unlock(completed);
}

// Callers must pass only locked achievements, each once: the keys are appended without looking for
// duplicates.
void AchievementManager::Unlock(const std::vector<AchievementBase*>& list) {
    if (list.empty()) return;
    for (AchievementBase* achievement : list) {
        const std::string key = achievement->GetKey();
        data.UnlockedAchievementKeys.push_back(key);
        Analytics::AnalyticsManager::Instance().SendEvent(Analytics::DefaultEventKeys::UnlockAchievementKey(), key);
        achievement->isUnlocked = true;
    }
    // By now every flag and key in the list is set, so a listener that starts another check does
    // not unlock the same ones again.
    OnAchievementUnlocked.Invoke(list);
    SaveData();
}

bool AchievementManager::TryPurchaseAchievement(const std::string& itemName) {
    // The first item with this name settles the result; later ones sharing the name are not tried.
    for (const engine::Ref<AchievementBase>& ref : achievements)
        if (auto* item = dynamic_cast<PayCoinAchievement*>(ref.get()); item && item->itemName == itemName)
            return TryPurchaseAchievement(*item);
    return false;
}

bool AchievementManager::TryPurchaseAchievement(PayCoinAchievement& item) {
    // Tested before spending, so an item already owned costs nothing more.
    if (item.IsUnlocked()) return false;
    if (!UserDataManager::Instance()->SpendVirtualCoin(item.coinKey, item.Price())) return false;
    Unlock({&item});
    return true;
}

bool AchievementManager::IsUnlocked(const AchievementBase& achievement) const {
    // Searches the saved keys, not the flag, because LoadData uses the answer to rebuild the
    // flags. Achievements that share a key are therefore restored together.
    const std::string& key = achievement.key;
    return std::find(data.UnlockedAchievementKeys.begin(), data.UnlockedAchievementKeys.end(), key) !=
           data.UnlockedAchievementKeys.end();
}

void AchievementManager::LoadData() {
    std::optional<AchievementData> stored = EncryptedPrefs::LoadEncryptedObject<AchievementData>(AchievementDataKey);
    // With no stored record the key list starts empty, and the loop below sets every listed
    // achievement to locked.
    data = stored ? std::move(*stored) : AchievementData{};
    for (const engine::Ref<AchievementBase>& ref : achievements)
        if (AchievementBase* achievement = ref.get()) achievement->isUnlocked = IsUnlocked(*achievement);
}

bool AchievementManager::SaveData() { return EncryptedPrefs::SaveEncryptedObject(AchievementDataKey, data); }

// Leaves isInitialized and the user record alone, so the next check unlocks again whatever the
// counters still satisfy.
void AchievementManager::ResetData() {
    EncryptedPrefs::DeleteEncryptedKey(AchievementDataKey);
    EncryptedPrefs::Save();
    data = AchievementData{};
    for (const engine::Ref<AchievementBase>& ref : achievements)
        if (AchievementBase* achievement = ref.get()) achievement->isUnlocked = false;
}

}  // namespace Lumetta
