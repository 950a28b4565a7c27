/*
 * Runs a level as a chain of stages. CreateStage picks a normal or bonus row and puts the first
 * stage straight into play. OnClear then either ends the level or leads, through an optional
 * advertisement, to SpawnNextStage, Transition and OnSlided, which makes the waiting stage
 * current. Retry replaces the current stage in place. The shared state is stageInfo for the place
 * in the level, stageId for the records, and currentStage_ and nextStage_, which differ just from
 * a spawn to the end of its slide.
 */
#include "game/stages/ThisStageManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "framework/core/GameManager.h"
#include "framework/panels/PanelSwitcher.h"
#include "game/stages/LevelManager.h"
#include "game/stages/StagePanels.h"
#include "services/ads/AdManager.h"
#include "services/app/EncryptedPrefs.h"
#include "services/app/StageScoreManager.h"

using Lumetta::Ads::AdManager;
using Lumetta::IOUtility::EncryptedPrefs;
using Lumetta::StageScoreManager;

namespace {

engine::Ref<ThisStageManager>& Live() {
    static engine::Ref<ThisStageManager> live;
    return live;
}

// Normal and bonus stages are numbered separately, so the same id can occur in both; separate
// records keep them from mixing.
StageScoreManager& Records(LevelType type) {
    return type == LevelType::Bonus ? StageScoreManager::BonusStage() : StageScoreManager::Default();
}

}  // namespace

engine::GameObject* ThisStageManager::StageInfo::GetStageTemplate() const {
    // An index outside 0..MaxLevelCount() - 1 gives null, which BuildStage reports as a missing
    // template.
    if (!levelInfo || currentLevel < 0 || currentLevel >= MaxLevelCount()) return nullptr;
    return levelInfo->stageList[static_cast<size_t>(currentLevel)].get();
}

// A caller may ask before this object has woken. The search then finds it and EnsureAwake has it
// wake first, which also registers it in Live for later calls.
ThisStageManager* ThisStageManager::Instance() {
    if (ThisStageManager* live = Live().get()) return live;
    ThisStageManager* found = engine::FindObjectOfType<ThisStageManager>();
    if (found) engine::Runtime::Get().EnsureAwake(found);
    return found;
}

void ThisStageManager::Fields(engine::FieldVisitor& v) {
    StageManager::Fields(v);
    v("normalLevelTable", normalLevelTable);
    v("bonusLevelTable", bonusLevelTable);
    v("stageIconList", stageIconList);
    v("remainBallIconList", remainBallIconList);
    v("stageSlider", stageSlider);
    v("smallPriseEffect", smallPriseEffect);
    v("background", background);
    v("skinButton", skinButton);
    v("boxIcon", boxIcon);
}

void ThisStageManager::Awake() {
    StageManager::Awake();
    // The first manager to wake keeps the place; a later one does not replace it.
    if (!Live()) Live().Reset(this);
}

void ThisStageManager::OnDestroy() {
    // A manager that was not the registered one must not clear the entry of the one that is.
    if (Live().get() == this) Live().Reset();
}

void ThisStageManager::CreateStage() {
    if (IsBonusStage()) StartBonusLevel();
    else StartNormalLevel();
}

void ThisStageManager::StartNormalLevel() {
    auto* levels = Tavrin::LevelManager::Instance();
    // Without a level manager the first row, index 0, is used.
    const int32_t n = levels ? levels->CurrentLevel() : 0;
    const LevelInfo* row = normalLevelTable ? normalLevelTable->PickLevelInfo(n) : nullptr;
    if (!row) {
        engine::Log::Error("ThisStageManager: no normal level row for index " + std::to_string(n));
        return;
    }
    stageInfo = StageInfo(row, normalLevelTable->levelType);
    Stage* stage = BuildStage(engine::Vector3::zero);
    currentStage_.Reset(stage);
    if (stage) {
        // The first stage has no slide, so it is prepared and put into play directly; later ones
        // wait for OnSlided.
        stage->Prepare();
        ComeIntoPlay(*stage);
    }
    if (stageSlider) stageSlider->UpdateStageDistance(row->distance);
    if (stageIconList) stageIconList->Prepare(stageInfo.MaxLevelCount());
    // Ids run on across levels: level 2 starts at 2 * StagesPerLevel, and its third stage, two
    // slides later, has that value plus 2.
    stageId = n * StagesPerLevel;
    SetNextStage(stage);
    StartRoutine(SendStartStageDataLater());
    if (background) background->Init();
}

void ThisStageManager::StartBonusLevel() {
    const int32_t b = GetBonusStageId();
    const LevelInfo* row = bonusLevelTable ? bonusLevelTable->PickLevelInfo(b) : nullptr;
    if (!row) {
        engine::Log::Error("ThisStageManager: no bonus level row for index " + std::to_string(b));
        return;
    }
    stageInfo = StageInfo(row, bonusLevelTable->levelType);
    Stage* stage = BuildStage(engine::Vector3::zero);
    currentStage_.Reset(stage);
    if (stage) {
        stage->Prepare();
        ComeIntoPlay(*stage);
    }
    if (remainBallIconList) remainBallIconList->Prepare();
    // The bonus count itself is the id, with no multiplication by StagesPerLevel as in a normal
    // level.
    stageId = b;
    SetNextStage(stage);
    StartRoutine(SendStartStageDataLater());
    if (background) background->Init();
    // Comes last because it advances the saved count and clears the flag that chose this level:
    // the row and id above use the old count, and the next CreateStage goes back to a normal
    // level.
    SpawnedBonusStage();
}

// Builds the stage that stageInfo points at and returns null when it cannot, so callers test the
// result. The colour type and the fresh random stream must be set before Instantiate, since the
// new objects use them while being made.
Stage* ThisStageManager::BuildStage(const engine::Vector3& pos) {
    engine::GameObject* original = stageInfo.GetStageTemplate();
    if (!original) {
        engine::Log::Error("ThisStageManager: level " + std::to_string(stageInfo.levelInfo ? stageInfo.levelInfo->id : -1) +
                           " has no stage template at " + std::to_string(stageInfo.currentLevel));
        return nullptr;
    }
    const Stage* stageTemplate = original->GetComponent<Stage>();
    if (!stageTemplate) {
        engine::Log::Error("ThisStageManager: stage template " + original->name() + " has no Stage on its root");
        return nullptr;
    }
    // Its objects pick their colours while they are made.
    nextStageColorType_ = stageTemplate->colorType;
    // It is made, waits and slides in on the same steps and random draws
    // whatever ran before (first of its level, next, or rebuilt).
    StartAfresh(original->name());
    engine::GameObject* copy = engine::Object::Instantiate(original, pos, engine::Quaternion::identity);
    return copy ? copy->GetComponent<Stage>() : nullptr;
}

// A null stage empties nextStage_ but leaves the colour type as it was.
void ThisStageManager::SetNextStage(Stage* stage) {
    nextStage_.Reset(stage);
    if (stage) nextStageColorType_ = stage->colorType;
}

void ThisStageManager::OnClear(bool isSkipInterstitial) {
    if (stageInfo.levelType == LevelType::Normal && stageIconList) stageIconList->OnClear(stageInfo.currentLevel);
    // Recorded before anything moves on, because OnSlided raises stageId and the success would
    // then go to the next stage.
    Records(stageInfo.levelType).Success(stageId, 0, 0);
    if (!stageInfo.IsStageClear()) {
        ShowNextStage(isSkipInterstitial);
        return;
    }
    // The bonus is just noted here; CommitEarnedBonusStage saves it later, on the way out of the
    // level.
    bonusStageEarned_ = stageInfo.levelType == LevelType::Normal && EarnsBonusStage(stageId);
    EndLevel();
}

// Picks one of three exits in order: the box room if a lucky box was taken and that panel exists,
// then the level-clear panel, then a direct reload.
void ThisStageManager::EndLevel() {
    // The last stage cheers too, with the same burst the others get.
    if (Tavrin::BaseEffect* effect = smallPriseEffect.get()) effect->Play();
    if (stageInfo.hasLuckyBox && StagePanels::Find<Tavrin::Panel>(PanelType::BoxRoom)) {
        Tavrin::PanelSwitcher::Instance()->SwitchEvent(PanelType::BoxRoom);
        return;
    }
    Tavrin::GameManager* game = Tavrin::GameManager::Instance();
    if (!game) return;
    if (StagePanels::Find<Tavrin::Panel>(PanelType::LevelClear)) {
        game->LevelClear();
        return;
    }
    // Without a level-clear screen the level's end goes straight on: a won
    // normal level raises the saved level as the screen would, then reloads.
    CommitEarnedBonusStage();
    // A bonus level leaves the saved level unchanged, so the normal sequence resumes where it was.
    if (stageInfo.levelType == LevelType::Normal)
        if (auto* levels = Tavrin::LevelManager::Instance()) levels->Increase();
    game->TransNextLevel();
}

const char* ThisStageManager::StageClearPlacement() const {
    // Totals of 0 and 1 give the plain key, 2 or more the retry key. The total runs on across
    // stages, while OnSlided sets retryCount back to 0.
    return totalRetryCount < 2 ? "StageClear" : "StageClearWithRetry";
}

void ThisStageManager::ShowNextStage(bool isSkipInterstitial) {
    if (Tavrin::BaseEffect* effect = smallPriseEffect.get()) effect->Play();
    if (isSkipInterstitial) {
        SpawnNextStage();
        return;
    }
    const char* key = StageClearPlacement();
    // The answer is taken now and passed on, so the routine pauses just when an advertisement is
    // due.
    StartRoutine(DelayedSpawn(key, AdManager::Instance()->ShouldShowAd(key)));
}

engine::Routine ThisStageManager::DelayedSpawn(const char* key, bool wait) {
    if (wait) co_await engine::Seconds{InterstitialDelay};
    engine::Ref<ThisStageManager> self(this);
    auto spawn = [self] {
        if (self) self->SpawnNextStage();
    };
    // Both outcomes lead to the spawn, so a failed advertisement does not leave the player on a
    // cleared stage.
    AdManager::Instance()->ShowInterstitialWithKey(key, spawn, [spawn](AdManager::Error) { spawn(); });
}

void ThisStageManager::SpawnNextStage() {
    // In a level of 5 stages the last index is 4, and 4 + 1 >= 5 stops here before the index can
    // leave the list.
    if (stageInfo.currentLevel + 1 >= stageInfo.MaxLevelCount()) {
        engine::Log::Warning("ThisStageManager: the level has no stage after " +
                             std::to_string(stageInfo.currentLevel));
        return;
    }
    stageInfo.currentLevel += 1;
    // Kept so that OnSlided can delete the old stage once the new one has arrived; until then both
    // exist.
    prevStage = currentStage_;
    const engine::Vector3 pos = stageSlider ? stageSlider->GetNextStagePos() : engine::Vector3::zero;
    Stage* stage = BuildStage(pos);
    SetNextStage(stage);
    if (stage) stage->Prepare();
    StartRoutine(Transition());
}

engine::Routine ThisStageManager::Transition() {
    // Retry is closed until OnSlided, because currentStage_ still names the old stage while
    // stageInfo already points at the new one, and a rebuild would mix the two.
    canRetry = false;
    // Counted in frames from the next one, not from the clock at the build:
    // a stage built inside a physics step (a knock) would read the step's
    // clock, one built between frames (an advertisement closed) the frame's,
    // and its slide would start a frame earlier or later.
    double waited = 0.0;
    co_await engine::Until{[&waited] {
        waited += engine::Time::deltaTime();
        return waited >= SlideDelay;
    }};
    Stage* next = nextStage_.get();
    engine::Ref<ThisStageManager> self(this);
    auto onSlided = [self] {
        if (self) self->OnSlided();
    };
    if (stageSlider && next) stageSlider->SlideToNextStage(next->transform(), SlideDuration, onSlided);
    else onSlided();
    if (next) next->RefreshPinState();
}

void ThisStageManager::StartAfresh(const std::string& stageName) {
    engine::Runtime::Get().RestartFixedSteps();
    // Hashes the name with 32-bit FNV-1a, so the same stage name gives the same random stream. The
    // unsigned arithmetic wraps by design, and reading bytes as unsigned char keeps non-ASCII
    // names independent of the platform's char sign.
    uint32_t seed = 2166136261u;
    for (unsigned char c : stageName) seed = (seed ^ c) * 16777619u;
    engine::Random::InitState(seed);
}

void ThisStageManager::ComeIntoPlay(Stage& stage) {
    // A stage plays the same whether it is the level's first, slid in after
    // a played or skipped one, or rebuilt by a retry: its strokes land on a
    // fresh step grid, in a physics world started afresh (the stage before
    // it is gone by the world's next step), with its own random stream.
    StartAfresh(stage.gameObject()->name());
    engine::Physics::RestartWorld();
    stage.OnSlided();
}

// Finishes a transition: the new stage becomes current, the old one is deleted, and the counters
// move on. The start report comes last so that it carries the raised stageId.
void ThisStageManager::OnSlided() {
    currentStage_ = nextStage_;
    if (Stage* prev = prevStage.get()) prev->Delete(false);
    prevStage.Reset();
    canRetry = true;
    stageId += 1;
    retryCount = 0;
    if (Stage* next = nextStage_.get()) ComeIntoPlay(*next);
    SendStartStageData();
}

void ThisStageManager::Retry() {
    if (!canRetry) return;
    // The failure is recorded before the advertisement, so it counts even if the rebuild does not
    // follow.
    Records(stageInfo.levelType).Fail(stageId);
    engine::Ref<ThisStageManager> self(this);
    OnRetry([self] {
        if (self) self->RebuildCurrentStage();
    });
}

void ThisStageManager::OnRetry(std::function<void()> onAction) {
    // The action is given for both success and error, so a retry goes ahead without an
    // advertisement too.
    AdManager::Instance()->ShowInterstitialWithKey("Retry", onAction, [onAction](AdManager::Error) {
        if (onAction) onAction();
    });
}

void ThisStageManager::RebuildCurrentStage() {
    if (Stage* old = currentStage_.get()) old->Delete(true);
    // Uses the current stage's place, not the next one, because a rebuilt stage does not slide;
    // stageId also stays, so the new start report goes to the same record.
    const engine::Vector3 pos = stageSlider ? stageSlider->GetCurrentStagePos() : engine::Vector3::zero;
    Stage* stage = BuildStage(pos);
    currentStage_.Reset(stage);
    // The replaced copy is gone; the next stage is the new copy, of the same colour type.
    SetNextStage(stage);
    if (stage) {
        stage->Prepare();
        ComeIntoPlay(*stage);
    }
    retryCount += 1;
    totalRetryCount += 1;
    if (GamePanel* panel = StagePanels::Game()) panel->OnRetryed(retryCount);
    SendStartStageData();
}

void ThisStageManager::OnUsedBall(int32_t remainCount) {
    if (remainBallIconList) remainBallIconList->OnUse(remainCount);
}

void ThisStageManager::GetChestKey() { stageInfo.hasChestKey = true; }

void ThisStageManager::GetLuckyBox() {
    // EndLevel reads this flag to choose the box room.
    stageInfo.hasLuckyBox = true;
    if (LuckyBoxIcon* icon = boxIcon.get()) {
        icon->canShow = true;
        icon->Activate();
    }
}

bool ThisStageManager::CanHideLuckyBox() const {
    if (stageInfo.hasLuckyBox) return true;
    const Tavrin::Skin::SkinButton* button = skinButton.get();
    // A missing button gives false, so the box is not hidden for lack of information.
    return button && button->IsAllUnlockedToPin2();
}

bool ThisStageManager::IsBonusStage() const { return EncryptedPrefs::LoadEncryptedBool(BonusStageKey, false); }

int32_t ThisStageManager::GetBonusStageId() {
    // The member serves as the default, so with nothing saved its present value is kept.
    bonusStageCount = EncryptedPrefs::LoadEncryptedInt(BonusStageIdKey, bonusStageCount);
    return bonusStageCount;
}

void ThisStageManager::SpawnedBonusStage() {
    EncryptedPrefs::SaveEncryptedBool(BonusStageKey, false);
    // If bonus row 2 was just started, 3 is saved, and the next bonus level picks row 3.
    bonusStageCount += 1;
    EncryptedPrefs::SaveEncryptedInt(BonusStageIdKey, bonusStageCount);
}

void ThisStageManager::ResistNextBonusStage() { EncryptedPrefs::SaveEncryptedBool(BonusStageKey, true); }

void ThisStageManager::CommitEarnedBonusStage() {
    if (!bonusStageEarned_) return;
    // Lowered first, so a second call for the same win does nothing.
    bonusStageEarned_ = false;
    ResistNextBonusStage();
}

void ThisStageManager::SendStartStageData() { Records(stageInfo.levelType).StartStage(stageId); }

engine::Routine ThisStageManager::SendStartStageDataLater() {
    // The report reads stageId after the delay, not when the routine was started.
    co_await engine::Seconds{StartReportDelay};
    SendStartStageData();
}
