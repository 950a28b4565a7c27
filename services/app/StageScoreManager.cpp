#include "services/app/StageScoreManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "services/app/AnalyticsManager.h"
#include "services/app/DefaultEventKeys.h"
#include "services/app/UserDataManager.h"

namespace Lumetta {
namespace {

using Analytics::AnalyticsManager;
using Analytics::DefaultEventKeys;

std::unique_ptr<StageScoreManager>& DefaultSlot() {
    static std::unique_ptr<StageScoreManager> instance;
    return instance;
}
std::unique_ptr<StageScoreManager>& BonusSlot() {
    static std::unique_ptr<StageScoreManager> instance;
    return instance;
}

// Floor division, so stage -1 is in the block below 0 rather than in block 0.
int32_t BlockOf(int32_t stageId) {
    const int32_t size = StageScoreManager::BlockSize;
    int32_t q = stageId / size;
    // Integer division cuts toward zero, so negative ids between block edges need one step down:
    // -1 gives 0, then -1, and so block -100. -200 divides evenly and stays, and 250 gives 200.
    if (stageId % size != 0 && stageId < 0) --q;
    return q * size;
}

}  // namespace

StageScoreManager& StageScoreManager::Default() {
    if (!DefaultSlot()) DefaultSlot() = std::make_unique<StageScoreManager>("Normal");
    return *DefaultSlot();
}

StageScoreManager& StageScoreManager::BonusStage() {
    if (!BonusSlot()) BonusSlot() = std::make_unique<StageScoreManager>("Bonus");
    return *BonusSlot();
}

// References handed out earlier by Default or BonusStage dangle after this call.
void StageScoreManager::ResetInstances() {
    DefaultSlot().reset();
    BonusSlot().reset();
}

StageScoreManager::StageScoreManager(std::string name, Storages::IKeyValueStoreRepository* repository)
    : name_(std::move(name)), kvsRepository_(repository) {}

Storages::IKeyValueStoreRepository& StageScoreManager::Repo() {
    // The repository passed in is not owned and must outlive this object.
    return kvsRepository_ ? *kvsRepository_ : Storages::KeyValueStore::Repo();
}

// Score records and stage data both find their store through this key, so an override that groups
// stages differently no longer finds what was saved under the old grouping.
std::string StageScoreManager::ToKVSKey(int32_t stageId) const {
    return name_ + ".Til" + std::to_string(BlockOf(stageId));
}

std::string StageScoreManager::GetStageName(int32_t stageId) const {
    char digits[24];
    // Widened first, because the magnitude of the lowest int32_t does not fit in an int32_t. Stage
    // -7 becomes "Normal:-000007".
    const long long magnitude = std::llabs(static_cast<long long>(stageId));
    std::snprintf(digits, sizeof digits, "%s%06lld", stageId < 0 ? "-" : "", magnitude);
    return name_ + ":" + digits;
}

// The repository keeps each store once it is loaded, so nothing is cached here
// that could outlive it.
Storages::KeyValueStore& StageScoreManager::MetaDataStore() { return Repo().Get(name_ + ".MetaData"); }

Storages::KeyValueStore& StageScoreManager::ScoreStore(int32_t stageId) {
    std::string key = ScoreStoreKey(stageId);
    if (key != currentBlock_) {
        // Play moves through the blocks in order; one left behind is saved and let go.
        if (!currentBlock_.empty()) Repo().Release(currentBlock_);
        currentBlock_ = key;
    }
    return Repo().Get(key);
}

std::optional<StageScoreManager::ScoreSet> StageScoreManager::ReadScoreSet(int32_t stageId) {
    Storages::KeyValueStore& store = ScoreStore(stageId);
    const std::string key = std::to_string(stageId);
    // An empty answer means the stage has no record, which callers tell apart from a record full
    // of zeros.
    if (!store.HasKey(key)) return std::nullopt;
    return store.Get<ScoreSet>(key);
}

void StageScoreManager::WriteScoreSet(int32_t stageId, const ScoreSet& set) {
    Storages::KeyValueStore& store = ScoreStore(stageId);
    store.Set(std::to_string(stageId), set);
    store.Save();
}

void StageScoreManager::SetLastPlay(int32_t stageId) {
    Storages::KeyValueStore& meta = MetaDataStore();
    meta.Set(LastPlayStageIDKey, stageId);
    meta.Save();
}

void StageScoreManager::StartStage(int32_t stageId) {
    ScoreSet set = ReadScoreSet(stageId).value_or(ScoreSet{});
    // The play is counted at the start, and the flag tells Fail or Success not to count it again.
    // Two starts in a row count as two plays.
    ++set.playCount;
    set.isStartStageCalled = true;
    WriteScoreSet(stageId, set);
    SetLastPlay(stageId);
    if (!CoorperateWithAnalyticsManager) return;
    AnalyticsManager& analytics = AnalyticsManager::Instance();
    const std::string stageName = GetStageName(stageId);
    if (stageId == 0) analytics.SendEvent(DefaultEventKeys::StartPlaythroughKey());
    // The count was raised above, so 1 means this is the first play on record; an earlier Fail or
    // Success without a start also uses up that first play.
    if (set.playCount == 1) analytics.SendEvent(DefaultEventKeys::FirstStartStageKey(), stageName);
    analytics.SendEvent(DefaultEventKeys::StartStageKey(), stageName);
}

void StageScoreManager::Fail(int32_t stageId) {
    std::optional<ScoreSet> stored = ReadScoreSet(stageId);
    ScoreSet set;
    if (!stored) {
        set.playCount = 1;
    } else {
        set = *stored;
        // An end without a start counts its own play. After one StartStage, a first Fail leaves
        // playCount at 1 and a second one without a new start raises it to 2.
        if (!set.isStartStageCalled) ++set.playCount;
        set.isStartStageCalled = false;
    }
    WriteScoreSet(stageId, set);
    SetLastPlay(stageId);
    // Stays -1 when user data is switched off, which can never equal PlayTimesToReport.
    int32_t totalGames = -1;
    if (CoorperateWithUserDataManager) totalGames = UserDataManager::Instance()->IncrementGamePlayCount(1);
    if (!CoorperateWithAnalyticsManager) return;
    AnalyticsManager& analytics = AnalyticsManager::Instance();
    analytics.SendEvent(DefaultEventKeys::EndStageKey(), GetStageName(stageId), false);
    // Compared for equality, so the event goes out at a total of 10 and not again at 11.
    if (totalGames == PlayTimesToReport) analytics.SendEvent(DefaultEventKeys::Play10TimesKey());
}

bool StageScoreManager::Success(int32_t stageId, int64_t score, int32_t continueCount) {
    std::optional<ScoreSet> stored = ReadScoreSet(stageId);
    ScoreSet set;
    bool newBest = false;
    if (!stored) {
        set.playCount = 1;
        set.clearCount = 1;
        set.lastScore = set.totalScore = set.bestScore = score;
        set.lastContinueCount = set.totalContinueCount = continueCount;
    } else {
        set = *stored;
        ++set.clearCount;
        if (!set.isStartStageCalled) ++set.playCount;
        set.lastScore = score;
        set.totalScore += score;
        set.totalContinueCount += continueCount;
        set.lastContinueCount = continueCount;
        // The default comparison is strict, so equalling the best score is not a new best. With no
        // comparison function set, the stored best stays.
        if (isBetterScore && isBetterScore(set.bestScore, score)) {
            set.bestScore = score;
            newBest = true;
        }
    }
    // Clears the mark of the start in both branches, so the next end without a start counts as a
    // play of its own.
    set.isStartStageCalled = false;
    WriteScoreSet(stageId, set);

    Storages::KeyValueStore& meta = MetaDataStore();
    meta.SetMultiKeysScope([&] {
        meta.Set(LastPlayStageIDKey, stageId);
        meta.Set(LastClearStageIDKey, stageId);
        // Clearing stage 7 after stage 12 leaves the highest at 12, while the last cleared becomes
        // 7. The 0 used when nothing is stored also keeps negative ids from being recorded here.
        meta.Set(MaxClearStageIDKey, std::max(meta.GetInt(MaxClearStageIDKey, 0), stageId));
    });

    int32_t totalGames = -1;
    if (CoorperateWithUserDataManager) {
        UserDataManager& user = *UserDataManager::Instance();
        totalGames = user.IncrementGamePlayCount(1);
        user.IncrementContinueCount(continueCount);
    }
    if (CoorperateWithAnalyticsManager) {
        AnalyticsManager& analytics = AnalyticsManager::Instance();
        const std::string stageName = GetStageName(stageId);
        // On the first clear the difference is the number of plays before it that were not
        // cleared: 3 plays and 1 clear send 2.
        if (set.clearCount == 1)
            analytics.SendEvent(DefaultEventKeys::FirstClearStageKey(), stageName, set.playCount - set.clearCount);
        analytics.SendEvent(DefaultEventKeys::EndStageKey(), stageName, true);
        analytics.SendEvent(DefaultEventKeys::PostStageScoreKey(), stageName, score, continueCount);
        if (totalGames == PlayTimesToReport) analytics.SendEvent(DefaultEventKeys::Play10TimesKey());
    }
    return newBest;
}

bool StageScoreManager::HasScoreSet(int32_t stageId) { return ReadScoreSet(stageId).has_value(); }

StageScoreManager::ScoreSet StageScoreManager::GetScoreSet(int32_t stageId) {
    return ReadScoreSet(stageId).value_or(ScoreSet{});
}

int64_t StageScoreManager::GetBestScore(int32_t stageId, int64_t defaultValue) {
    std::optional<ScoreSet> set = ReadScoreSet(stageId);
    // A stage that was started or failed but never cleared has a record too, so it gives 0 and not
    // defaultValue.
    return set ? set->bestScore : defaultValue;
}

// These three answer 0 when nothing is stored, the same as for stage 0.
int32_t StageScoreManager::LastPlayStageID() { return MetaDataStore().GetInt(LastPlayStageIDKey, 0); }
int32_t StageScoreManager::LastClearStageID() { return MetaDataStore().GetInt(LastClearStageIDKey, 0); }
int32_t StageScoreManager::MaxClearStageID() { return MetaDataStore().GetInt(MaxClearStageIDKey, 0); }

void StageScoreManager::DeleteStageData(int32_t stageId) {
    Storages::KeyValueStore& store = ScoreStore(stageId);
    // Removes just the extra data under "<id>.Data"; the score record under the plain id stays.
    // The store is saved only if Remove reports true.
    if (store.Remove(DataKey(stageId))) store.Save();
}

}  // namespace Lumetta
