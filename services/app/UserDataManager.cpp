/*
 * Keeps one in-memory record of the player's statistics and writes it back whole through
 * EncryptedPrefs. Init has to run first: it loads the record, and a save made before it would put
 * a default record over the stored one. The login, game, score and parameter methods change the
 * record, save it, and only then send events or check achievements. Named values live in two
 * parallel lists with an index built on demand; coins are found by searching their list.
 */
#include "services/app/UserDataManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "services/app/AchievementManager.h"
#include "services/app/AnalyticsManager.h"
#include "services/app/DefaultEventKeys.h"
#include "services/app/EncryptedPrefs.h"
#include "services/app/InGameItemLogger.h"

namespace Lumetta {
namespace {

using Analytics::AnalyticsManager;
using Analytics::DefaultEventKeys;
using IOUtility::EncryptedPrefs;

// Limits a 64-bit amount to the int32_t range instead of letting the cast wrap: 3,000,000,000
// becomes 2,147,483,647. Only the reported number is limited, not the balance.
int32_t ClampToInt32(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Unreadable text and a stored minimum date give the same result here; Init parses the text again
// to tell them apart.
LocalDateTime ParseOrMin(const std::string& text) {
    return LocalDateTime::Parse(text).value_or(LocalDateTime::MinValue());
}

void CheckGameAchievements() { AchievementManager::Instance()->CheckGameAchievements(); }

}  // namespace

// ---- records -----------------------------------------------------------------------

bool UserDataManager::ExtensionValue::RegisterNewParam(int32_t param, BestIs bestIs) {
    Total += param;
    // The comparison is strict, so equalling the best is not a new one. With Best 10, a param of
    // 10 returns false either way, and 8 becomes the best only under Least.
    const bool better = bestIs == BestIs::Highest ? Best < param : Best > param;
    if (better) Best = param;
    return better;
}

void UserDataManager::VirtualCoin::Earn(int64_t value) {
    if (value < 1) return;
    accumulation += value;
    current += value;
    Analytics::InGameItemLogger::Instance().GetVirtualCoin(key, ClampToInt32(value));
    // Listeners already see the new balance, but nothing is saved at this point; EarnVirtualCoin
    // does that after this method returns.
    OnChanged().Invoke();
}

bool UserDataManager::VirtualCoin::Spend(int64_t value) {
    if (value < 1 || current < value) return false;
    current -= value;
    Analytics::InGameItemLogger::Instance().GetVirtualCoin(key, ClampToInt32(-value));
    OnChanged().Invoke();
    return true;
}

LocalDateTime UserDataManager::UserData::FirstLoginDate() const { return ParseOrMin(firstLongDateString); }
LocalDateTime UserDataManager::UserData::LastLoginDate() const { return ParseOrMin(lastLongDateString); }

// ---- manager -------------------------------------------------------------------------

void UserDataManager::Init() {
    if (isInitialized) return;
    isInitialized = true;
    LoadData();
    std::sort(scoreGroups.begin(), scoreGroups.end());
    // True both for a new record, whose default text is the minimum date, and for text that cannot
    // be read; only the latter is logged.
    if (data.FirstLoginDate().IsMinValue()) {
        if (!LocalDateTime::Parse(data.firstLongDateString))
            engine::Log::Warning("UserData: unreadable first launch time \"" + data.firstLongDateString +
                                 "\"; counting from now");
        data.firstLongDateString = LocalDateTime::Now().ToText();
        SaveData();
    } else if (data.FirstLoginDate().TotalSeconds() > LocalDateTime::Now().TotalSeconds()) {
        // A date from a clock that ran ahead (or another clock) would hold
        // every install-age condition back for as long; count from now.
        engine::Log::Warning("UserData: first launch time " + data.firstLongDateString +
                             " lies in the future; clamped to now");
        data.firstLongDateString = LocalDateTime::Now().ToText();
        SaveData();
    }
}

bool UserDataManager::Login() {
    const LocalDateTime now = LocalDateTime::Now();
    const int64_t days = now.Date().DayNumber() - data.LastLoginDate().Date().DayNumber();
    bool result = false;
    if (days >= 1) {
        ++data.TotalLoginDays;
        // One calendar day since the last launch extends the streak and a longer gap restarts it
        // at 1: after a streak of 4, coming back the next day gives 5, two days later gives 1. A
        // first launch also gives 1, because it is measured from the minimum date.
        data.ContinuousLoginDays = days == 1 ? data.ContinuousLoginDays + 1 : 1;
        result = true;
    }
    data.lastLongDateString = now.ToText();
    SaveData();
    AchievementManager::Instance()->CheckLoginAchievements();
    return result;
}

int32_t UserDataManager::IncrementGamePlayCount(int32_t delta) {
    if (delta < 0) {
        engine::Log::Error(NegativeDeltaMessage);
        return data.TotalGames;
    }
    if (delta == 0) return data.TotalGames;
    currentGames += delta;
    data.TotalGames += delta;
    SaveData();
    CheckGameAchievements();
    return data.TotalGames;
}

void UserDataManager::IncrementContinueCount(int32_t delta) {
    if (delta < 0) {
        engine::Log::Error(NegativeDeltaMessage);
        return;
    }
    if (delta == 0) return;
    data.TotalContinues += delta;
    SaveData();
    CheckGameAchievements();
}

int32_t UserDataManager::IncrementTotalSessions() {
    ++data.TotalSessions;
    SaveData();
    return data.TotalSessions;
}

bool UserDataManager::RegisterScore(int32_t score, int32_t continueCount) {
    ++currentGames;
    ++data.TotalGames;
    // BestScore starts at 0 and the comparison is strict, so a first score of 0 or less is not a
    // best.
    const bool best = score > data.BestScore;
    if (best) data.BestScore = score;
    data.TotalScore += score;
    if (continueCount >= 1) data.TotalContinues += continueCount;
    else continueCount = 0;
    SaveData();
    AnalyticsManager& analytics = AnalyticsManager::Instance();
    analytics.SendEvent(DefaultEventKeys::PostScoreKey(), score, GetGroupName(scoreGroups, score), continueCount);
    if (best) analytics.SendEvent(DefaultEventKeys::PostBestScoreKey(), score);
    CheckGameAchievements();
    return best;
}

bool UserDataManager::RegisterParameter(const std::string& key, int32_t param, BestIs bestIs) {
    // The first param of a new key counts as a best whatever bestIs asks for, since it becomes
    // both best and total.
    bool best = true;
    auto& index = KeyToValue();
    auto it = index.find(key);
    if (it != index.end()) {
        best = data.ExtensionValues[it->second].RegisterNewParam(param, bestIs);
    } else {
        // Both lists grow together because a shared position ties a key to its value. The larger
        // count makes the next KeyToValue call rebuild the index.
        data.ExtensionValueKeys.push_back(key);
        data.ExtensionValues.push_back({param, param});
    }
    SaveData();
    AnalyticsManager& analytics = AnalyticsManager::Instance();
    analytics.SendEvent(DefaultEventKeys::CreateExtKey(key), param);
    if (best) analytics.SendEvent(DefaultEventKeys::CreateExtBestKey(key), param);
    CheckGameAchievements();
    return best;
}

std::chrono::seconds UserDataManager::GetTimeSpanFromInstall() const {
    return std::chrono::seconds(LocalDateTime::Now().TotalSeconds() - data.FirstLoginDate().TotalSeconds());
}

// Maps each key to its position, rebuilding when the number of pairs differs from the last build.
// Other content with the same count would go unnoticed, which is why LoadData and ResetData
// invalidate keyToValueBuiltFor_. Taking the smaller size keeps positions inside both lists if
// their lengths differ, and emplace keeps the first position of a repeated key.
std::map<std::string, size_t>& UserDataManager::KeyToValue() const {
    const size_t count = std::min(data.ExtensionValueKeys.size(), data.ExtensionValues.size());
    if (keyToValueBuiltFor_ != count || keyToValue_.size() != count) {
        keyToValue_.clear();
        for (size_t i = 0; i < count; ++i) keyToValue_.emplace(data.ExtensionValueKeys[i], i);
        keyToValueBuiltFor_ = count;
    }
    return keyToValue_;
}

const UserDataManager::ExtensionValue* UserDataManager::FindExtension(const std::string& key) const {
    auto& index = KeyToValue();
    auto it = index.find(key);
    return it == index.end() ? nullptr : &data.ExtensionValues[it->second];
}

int32_t UserDataManager::GetTotalValue(const std::string& key) const {
    const ExtensionValue* v = FindExtension(key);
    return v ? v->Total : 0;
}

int32_t UserDataManager::GetBestValue(const std::string& key) const {
    const ExtensionValue* v = FindExtension(key);
    return v ? v->Best : 0;
}

std::map<std::string, int32_t> UserDataManager::BestExtensionValue() const {
    std::map<std::string, int32_t> out;
    for (const auto& [key, i] : KeyToValue()) out[key] = data.ExtensionValues[i].Best;
    return out;
}

std::map<std::string, int32_t> UserDataManager::TotalExtensionValue() const {
    std::map<std::string, int32_t> out;
    for (const auto& [key, i] : KeyToValue()) out[key] = data.ExtensionValues[i].Total;
    return out;
}

std::map<std::string, UserDataManager::ExtensionValue> UserDataManager::AllExtensionValues() const {
    std::map<std::string, ExtensionValue> out;
    for (const auto& [key, i] : KeyToValue()) out[key] = data.ExtensionValues[i];
    return out;
}

UserDataManager::VirtualCoin& UserDataManager::GetVirtualCoin(const std::string& key) {
    for (VirtualCoin& coin : data.VirtualCoins)
        if (coin.key == key) return coin;
    VirtualCoin coin;
    coin.key = key;
    data.VirtualCoins.push_back(std::move(coin));
    return data.VirtualCoins.back();
}

void UserDataManager::EarnVirtualCoin(const std::string& key, int64_t value) {
    GetVirtualCoin(key).Earn(value);
    SaveData();
}

bool UserDataManager::SpendVirtualCoin(const std::string& key, int64_t value) {
    // A refused spend on an unknown key still leaves an empty coin record in memory; only the save
    // is skipped.
    if (!GetVirtualCoin(key).Spend(value)) return false;
    SaveData();
    return true;
}

// Replacing the record also replaces its coins and their OnChanged events, which are not among the
// stored fields, so earlier subscriptions do not carry over.
void UserDataManager::LoadData() {
    std::optional<UserData> stored = EncryptedPrefs::LoadEncryptedObject<UserData>(UserDataKey);
    data = stored ? std::move(*stored) : UserData{};
    keyToValueBuiltFor_ = static_cast<size_t>(-1);
}

bool UserDataManager::SaveData() { return EncryptedPrefs::SaveEncryptedObject(UserDataKey, data); }

void UserDataManager::ResetData() {
    EncryptedPrefs::DeleteEncryptedKey(UserDataKey);
    EncryptedPrefs::Save();
    data = UserData{};
    keyToValueBuiltFor_ = static_cast<size_t>(-1);
}

// Needs ascending bounds, which Init provides for scoreGroups. Each bound passed moves the lower
// edge to one above it: for score 15, bound 10 sets lower to 11 and bound 20 gives "11~20". A
// negative score falls into the first group, and an empty list gives "0~". The 64-bit lower keeps
// g + 1 from overflowing at the largest int32_t.
std::string UserDataManager::GetGroupName(const std::vector<int32_t>& groups, int32_t score) {
    int64_t lower = 0;
    for (int32_t g : groups) {
        if (g >= score) return std::to_string(lower) + "~" + std::to_string(g);
        lower = static_cast<int64_t>(g) + 1;
    }
    return std::to_string(lower) + "~";
}

}  // namespace Lumetta
