#pragma once
// Runs one level from its first stage to its end. At scene load it plays the
// next normal level, or a bonus level when the last normal level earned one,
// builds the first stage at the origin and keeps the level's bookkeeping:
// the stage in play, the global stage id, retries, and the chest key and
// lucky box collected in this level. A cleared stage leads (after an
// interstitial chance) to the next stage sliding in, or to the level's end.
//
// Saved: "IsBonusStage" (the next load plays a bonus level) and
// "BonusStageId" (the bonus levels built so far).

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "framework/effects/BaseEffect.h"
#include "game/economy/LuckyBoxIcon.h"
#include "game/skins/SkinButton.h"
#include "game/stages/Background.h"
#include "game/stages/LevelTable.h"
#include "game/stages/RemainBallIconList.h"
#include "game/stages/Stage.h"
#include "game/stages/StageIconList.h"
#include "game/stages/StageManager.h"
#include "game/stages/StageSlider.h"

class ThisStageManager : public Tavrin::StageManager {
public:
    static constexpr const char* BonusStageKey = "IsBonusStage";
    static constexpr const char* BonusStageIdKey = "BonusStageId";
    // Stage ids are counted as if every normal level had this many stages.
    static constexpr int32_t StagesPerLevel = 4;
    // A normal level whose last stage id + 1 is a multiple of this earns a bonus level.
    static constexpr int32_t BonusStageInterval = 12;
    static constexpr float StartReportDelay = 0.2f;
    static constexpr float InterstitialDelay = 0.5f;
    static constexpr float SlideDelay = 0.75f;
    static constexpr float SlideDuration = 1.0f;

    class StageInfo {
    public:
        StageInfo() = default;
        StageInfo(const LevelInfo* info, LevelType type) : levelInfo(info), levelType(type) {}

        int32_t MaxLevelCount() const { return levelInfo ? levelInfo->StageCount() : 0; }
        engine::GameObject* GetStageTemplate() const;
        // The stage in play is the level's last.
        bool IsStageClear() const { return currentLevel + 1 == MaxLevelCount(); }
        LevelType MyLevelType() const { return levelType; }

        int32_t currentLevel = 0;
        const LevelInfo* levelInfo = nullptr;
        bool hasChestKey = false;
        bool hasLuckyBox = false;
        LevelType levelType = LevelType::Normal;
    };

    // The game's stage manager, or null when the scene has none.
    static ThisStageManager* Instance();

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    void CreateStage() override;

    void OnClear(bool isSkipInterstitial);
    void ShowNextStage(bool isSkipInterstitial);
    void SpawnNextStage();
    void OnSlided();
    void Retry();
    void OnRetry(std::function<void()> onAction);
    void OnUsedBall(int32_t remainCount);
    void GetChestKey();
    void GetLuckyBox();

    bool IsBonusStage() const;
    int32_t GetBonusStageId();
    void SpawnedBonusStage();
    void ResistNextBonusStage();
    // A level that earned a bonus level records it with the level's payout,
    // in the same save, so a kill in between cannot grant it twice.
    void CommitEarnedBonusStage();
    void SendStartStageData();

    // The interstitial placement between stages: with retries in this load
    // the "...WithRetry" one.
    const char* StageClearPlacement() const;
    // Whether the level ending with stage id stageId earns a bonus level.
    static bool EarnsBonusStage(int32_t stageId) { return (stageId + 1) % BonusStageInterval == 0; }

    Stage* CurrentStage() const { return currentStage_.get(); }
    Stage* NextStage() const { return nextStage_.get(); }
    // Colour type of the stage built last; kept after a retry destroys it.
    ::ColorType NextStageColorType() const { return nextStageColorType_; }
    const StageInfo& GetStageInfo() const { return stageInfo; }
    LevelType MyLevelType() const { return stageInfo.levelType; }
    bool UsedRetry() const { return totalRetryCount > 1; }
    bool HasChestKey() const { return stageInfo.hasChestKey; }
    bool HasLuckyBox() const { return stageInfo.hasLuckyBox; }
    bool CanHideLuckyBox() const;
    // A lucky box was shown in this level and is still uncollected.
    bool HasUnopenedLuckyBox() const { return luckyBoxShown && !stageInfo.hasLuckyBox; }
    // A lucky box pickup has shown itself in this level.
    void NoteLuckyBoxShown() { luckyBoxShown = true; }
    int32_t StageId() const { return stageId; }
    int32_t RetryCount() const { return retryCount; }
    int32_t TotalRetryCount() const { return totalRetryCount; }
    bool CanRetry() const { return canRetry; }
    int32_t BonusStageCount() const { return bonusStageCount; }

    // Designer-set.
    engine::Ref<LevelTable> normalLevelTable;
    engine::Ref<LevelTable> bonusLevelTable;
    engine::Ref<StageIconList> stageIconList;
    engine::Ref<RemainBallIconList> remainBallIconList;
    engine::Ref<StageSlider> stageSlider;
    engine::Ref<Tavrin::BaseEffect> smallPriseEffect;
    engine::Ref<Background> background;
    engine::Ref<Tavrin::Skin::SkinButton> skinButton;
    engine::Ref<LuckyBoxIcon> boxIcon;

private:
    // Every way a stage comes into play: first of its level, slid in, rebuilt.
    static void ComeIntoPlay(Stage& stage);
    // A stage about to be built or coming into play starts on a fresh step
    // grid and a random stream of its own (seeded from its name).
    static void StartAfresh(const std::string& stageName);
    bool bonusStageEarned_ = false;
    void StartNormalLevel();
    void StartBonusLevel();
    // Copies the level's template of the stage in play at pos; null without one.
    Stage* BuildStage(const engine::Vector3& pos);
    void SetNextStage(Stage* stage);
    void RebuildCurrentStage();
    void EndLevel();

    engine::Routine SendStartStageDataLater();
    engine::Routine DelayedSpawn(const char* key, bool wait);
    engine::Routine Transition();

    engine::Ref<Stage> prevStage;
    engine::Ref<Stage> currentStage_;
    engine::Ref<Stage> nextStage_;
    ::ColorType nextStageColorType_ = ::ColorType::Normal;
    StageInfo stageInfo;
    int32_t stageId = 0;
    int32_t retryCount = 0;
    int32_t totalRetryCount = 0;
    bool canRetry = true;
    int32_t bonusStageCount = 0;
    bool luckyBoxShown = false;
};
