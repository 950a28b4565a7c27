#pragma once
// Per-stage play records, one set for normal stages (Default, "Normal") and
// one for bonus stages (BonusStage, "Bonus"), kept in key-value stores of the
// enciphered object storage: stage n lives in the store
// "<name>.<name>.Til<n/100*100>" under the key n, and the store
// "<name>.MetaData" keeps the last played, last cleared and highest cleared
// stage. The stage manager reports starts, retries and clears here; the
// records feed the user record's game counts and the stage analytics events.
// Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "services/app/IKeyValueStoreRepository.h"
#include "services/app/KeyValueStore.h"

namespace Lumetta {

class StageScoreManager {
public:
    struct ScoreSet {
        int32_t playCount = 0;
        int32_t clearCount = 0;
        int64_t lastScore = 0;
        int32_t lastContinueCount = 0;
        int64_t totalScore = 0;
        int32_t totalContinueCount = 0;
        int64_t bestScore = 0;
        bool isStartStageCalled = false;

        double AverageScore() const { return clearCount == 0 ? 0.0 : static_cast<double>(totalScore) / clearCount; }

        void Fields(engine::FieldVisitor& v) {
            v("playCount", playCount);
            v("clearCount", clearCount);
            v("lastScore", lastScore);
            v("lastContinueCount", lastContinueCount);
            v("totalScore", totalScore);
            v("totalContinueCount", totalContinueCount);
            v("bestScore", bestScore);
            v("isStartStageCalled", isStartStageCalled);
        }
    };

    static constexpr const char* LastPlayStageIDKey = "LastPlayStageID";
    static constexpr const char* LastClearStageIDKey = "LastClearStageID";
    static constexpr const char* MaxClearStageIDKey = "MaxClearStageID";
    static constexpr int BlockSize = 100;
    static constexpr int PlayTimesToReport = 10;

    // Made at first use, over the default object storage.
    static StageScoreManager& Default();
    static StageScoreManager& BonusStage();
    // Forgets both, so the next use reads the stores again (tests).
    static void ResetInstances();

    // Over `repository`, or the default one when null.
    explicit StageScoreManager(std::string name, Storages::IKeyValueStoreRepository* repository = nullptr);
    virtual ~StageScoreManager() = default;

    const std::string& name() const { return name_; }

    bool CoorperateWithUserDataManager = true;
    bool CoorperateWithAnalyticsManager = true;
    // Whether `newScore` beats `oldBest`; higher is better.
    std::function<bool(int64_t oldBest, int64_t newScore)> isBetterScore = [](int64_t o, int64_t n) { return n > o; };

    void StartStage(int32_t stageId);
    void Fail(int32_t stageId);
    // A clear or a skip (score 0, no continues); true when it set a new best.
    bool Success(int32_t stageId, int64_t score, int32_t continueCount);

    bool HasScoreSet(int32_t stageId);
    // An empty record when there is none.
    ScoreSet GetScoreSet(int32_t stageId);
    int64_t GetBestScore(int32_t stageId, int64_t defaultValue);
    // "Normal:000042".
    std::string GetStageName(int32_t stageId) const;
    int32_t LastPlayStageID();
    int32_t LastClearStageID();
    int32_t MaxClearStageID();

    template <engine::FieldRecord T>
    void SaveStageData(int32_t stageId, const T& data) {
        Storages::KeyValueStore& store = ScoreStore(stageId);
        store.Set(DataKey(stageId), data);
        store.Save();
    }
    template <engine::FieldRecord T>
    std::optional<T> LoadStageData(int32_t stageId) {
        Storages::KeyValueStore& store = ScoreStore(stageId);
        if (!store.HasKey(DataKey(stageId))) return std::nullopt;
        return store.Get<T>(DataKey(stageId));
    }
    void DeleteStageData(int32_t stageId);

    // "<name>.Til<block>" of the stage's block of 100.
    virtual std::string ToKVSKey(int32_t stageId) const;
    // The store of the stage's block: "<name>.<ToKVSKey>".
    std::string ScoreStoreKey(int32_t stageId) const { return name_ + "." + ToKVSKey(stageId); }

private:
    Storages::KeyValueStore& MetaDataStore();
    Storages::KeyValueStore& ScoreStore(int32_t stageId);
    std::optional<ScoreSet> ReadScoreSet(int32_t stageId);
    void WriteScoreSet(int32_t stageId, const ScoreSet& set);
    void SetLastPlay(int32_t stageId);
    static std::string DataKey(int32_t stageId) { return std::to_string(stageId) + ".Data"; }
    Storages::IKeyValueStoreRepository& Repo();

    std::string name_;
    Storages::IKeyValueStoreRepository* kvsRepository_;
    // The block store used last; the one before it is released when play
    // moves on, so memory holds one block of records however long the game runs.
    std::string currentBlock_;
};

}  // namespace Lumetta
