#pragma once
// The player's lasting statistics: games played, login days, scores,
// continues, extension values and the virtual coin balances, kept as the
// enciphered record "UserData" in the preference store and written after every
// change. A settings asset ("Settings/UserDataManager") sets the score groups.
// Main thread only.
//
// Launch times are kept as text in a fixed form (see LocalDateTime); a stored
// text that does not read back counts as "never".

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "services/app/LocalDateTime.h"
#include "services/app/SettingsObject.h"

namespace Lumetta {

class UserDataManager final : public SettingsObject<UserDataManager> {
public:
    static constexpr const char* UserDataKey = "UserData";
    static constexpr const char* NegativeDeltaMessage = "Must greater than 0";

    enum class BestIs : int32_t { Highest = 0, Least = 1 };

    struct ExtensionValue {
        int32_t Best = 0;
        int32_t Total = 0;

        // Adds to the total; true when `param` is a new best.
        bool RegisterNewParam(int32_t param, BestIs bestIs);
        void Fields(engine::FieldVisitor& v) {
            v("Best", Best);
            v("Total", Total);
        }
    };

    struct VirtualCoin {
        std::string key;
        int64_t accumulation = 0;  // ever earned
        int64_t current = 0;       // balance

        const std::string& Key() const { return key; }
        int64_t Accumulation() const { return accumulation; }
        int64_t Current() const { return current; }
        // Raised after every earning and spending; shared by copies of the record.
        engine::Event<>& OnChanged() { return *onChanged_; }

        // Nothing below 1; reports the item to analytics.
        void Earn(int64_t value);
        // False, and nothing changes, below 1 or beyond the balance.
        bool Spend(int64_t value);

        void Fields(engine::FieldVisitor& v) {
            v("key", key);
            v("accumulation", accumulation);
            v("current", current);
        }

    private:
        std::shared_ptr<engine::Event<>> onChanged_ = std::make_shared<engine::Event<>>();
    };

    struct UserData {
        int32_t TotalGames = 0;
        int32_t TotalLoginDays = 0;
        int32_t ContinuousLoginDays = 0;
        std::string firstLongDateString = LocalDateTime::MinValue().ToText();
        std::string lastLongDateString = LocalDateTime::MinValue().ToText();
        int32_t TotalSessions = 0;
        int32_t BestScore = 0;
        int32_t TotalScore = 0;
        int32_t TotalContinues = 0;
        std::vector<std::string> ExtensionValueKeys;
        std::vector<ExtensionValue> ExtensionValues;
        std::vector<VirtualCoin> VirtualCoins;

        // The minimum value for text that does not read back.
        LocalDateTime FirstLoginDate() const;
        LocalDateTime LastLoginDate() const;

        void Fields(engine::FieldVisitor& v) {
            v("TotalGames", TotalGames);
            v("TotalLoginDays", TotalLoginDays);
            v("ContinuousLoginDays", ContinuousLoginDays);
            v("firstLongDateString", firstLongDateString);
            v("lastLongDateString", lastLongDateString);
            v("TotalSessions", TotalSessions);
            v("BestScore", BestScore);
            v("TotalScore", TotalScore);
            v("TotalContinues", TotalContinues);
            v("ExtensionValueKeys", ExtensionValueKeys);
            v("ExtensionValues", ExtensionValues);
            v("VirtualCoins", VirtualCoins);
        }
    };

    // Designer-set upper bounds of the score groups; sorted at Init.
    std::vector<int32_t> scoreGroups{10, 20, 30, 40, 50};
    // Games counted since this launch (not saved).
    int32_t currentGames = 0;
    UserData data;

    void Fields(engine::FieldVisitor& v) override { v("scoreGroups", scoreGroups); }

    // Loads the record and records the first launch time on the first run ever.
    void Init() override;

    // Counts the launch day; true when it is a later calendar day than the last launch.
    bool Login();
    // A negative delta logs NegativeDeltaMessage and changes nothing.
    int32_t IncrementGamePlayCount(int32_t delta);
    void IncrementContinueCount(int32_t delta);
    int32_t IncrementTotalSessions();
    // One finished game with a score; true for a new best.
    bool RegisterScore(int32_t score, int32_t continueCount);
    bool RegisterParameter(const std::string& key, int32_t param, BestIs bestIs);

    int32_t GetTotalGames() const { return data.TotalGames; }
    int32_t GetCurrentGames() const { return currentGames; }
    int32_t GetTotalLoginDays() const { return data.TotalLoginDays; }
    int32_t GetContinuousLoginDays() const { return data.ContinuousLoginDays; }
    int32_t GetBestScore() const { return data.BestScore; }
    int32_t GetTotalScore() const { return data.TotalScore; }
    int32_t GetTotalContinues() const { return data.TotalContinues; }
    // Now minus the first launch time.
    std::chrono::seconds GetTimeSpanFromInstall() const;

    // 0 for a key never registered.
    int32_t GetTotalValue(const std::string& key) const;
    int32_t GetBestValue(const std::string& key) const;
    const std::vector<std::string>& ExtensionValueKeys() const { return data.ExtensionValueKeys; }
    std::map<std::string, int32_t> BestExtensionValue() const;
    std::map<std::string, int32_t> TotalExtensionValue() const;
    std::map<std::string, ExtensionValue> AllExtensionValues() const;

    // The record of that coin kind, appended when missing (saved with the
    // next save). The reference stays valid until another new kind is added
    // or the record is loaded or reset.
    VirtualCoin& GetVirtualCoin(const std::string& key);
    // Earns, then saves in every case.
    void EarnVirtualCoin(const std::string& key, int64_t value);
    void EarnVirtualCoin(VirtualCoin& coin, int64_t value) { EarnVirtualCoin(std::string(coin.Key()), value); }
    // Saves only after a successful spend.
    bool SpendVirtualCoin(const std::string& key, int64_t value);
    bool SpendVirtualCoin(VirtualCoin& coin, int64_t value) { return SpendVirtualCoin(std::string(coin.Key()), value); }

    void LoadData();
    bool SaveData();
    // Deletes the stored record and starts a new one in memory.
    void ResetData();

    // "0~10", "11~20", "51~" for the bounds 10, 20, .., 50.
    static std::string GetGroupName(const std::vector<int32_t>& groups, int32_t score);

private:
    const ExtensionValue* FindExtension(const std::string& key) const;
    std::map<std::string, size_t>& KeyToValue() const;

    mutable std::map<std::string, size_t> keyToValue_;
    mutable size_t keyToValueBuiltFor_ = static_cast<size_t>(-1);
};

}  // namespace Lumetta
