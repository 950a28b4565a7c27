#include "game/stages/ThisGameManager.h"

#include "engine/core/Color.h"
#include "engine/core/TypeRegistry.h"
#include "framework/core/FadeManager.h"
#include "framework/core/GameProgress.h"
#include "framework/core/PersistentEvent.h"
#include "framework/economy/LevelClearFlow.h"
#include "framework/panels/PanelSwitcher.h"
#include "game/economy/BoxRoomPanel.h"
#include "game/stages/LevelManager.h"
#include "game/stages/Stage.h"
#include "game/stages/StageManager.h"
#include "game/stages/ThisStageManager.h"
#include "services/app/EncryptedPrefs.h"

using Lumetta::IOUtility::EncryptedPrefs;
using Tavrin::PanelSwitcher;

namespace {

// The framework reads the level and the colour type of the stage being built
// through these; they reach the managers only when asked, so the order of
// the creation hooks does not matter.
[[maybe_unused]] const bool progressInstalled = [] {
    Tavrin::GameProgress::SetCurrentLevelSource([] {
        Tavrin::LevelManager* levels = Tavrin::LevelManager::Instance();
        return levels ? levels->CurrentLevel() : 0;
    });
    Tavrin::GameProgress::SetNextStageColorTypeSource([] {
        ThisStageManager* stages = ThisStageManager::Instance();
        return stages ? stages->NextStageColorType() : ColorType::Normal;
    });
    // The level-clear screen asks the game's own managers about the level
    // just played; the advertisement and rating calls keep their defaults.
    Tavrin::LevelClearFlow::Calls calls;
    calls.isBonusLevel = [] {
        ThisStageManager* stages = ThisStageManager::Instance();
        return stages && stages->MyLevelType() == LevelType::Bonus;
    };
    calls.usedRetry = [] {
        ThisStageManager* stages = ThisStageManager::Instance();
        return stages && stages->UsedRetry();
    };
    calls.hasChestKey = [] {
        ThisStageManager* stages = ThisStageManager::Instance();
        return stages && stages->HasChestKey();
    };
    calls.hasUnopenedLuckyBox = [] {
        ThisStageManager* stages = ThisStageManager::Instance();
        return stages && stages->HasUnopenedLuckyBox();
    };
    calls.enterPaidBoxRoom = [] {
        PanelSwitcher* switcher = PanelSwitcher::Instance();
        if (!switcher || !switcher->HasPanel(PanelType::BoxRoom)) return;
        if (auto* panel = dynamic_cast<BoxRoomPanel*>(switcher->GetPanel(PanelType::BoxRoom)))
            if (BoxRoom* room = panel->boxRoom.get()) room->OpenOnEntry();
        switcher->SwitchEvent(PanelType::BoxRoom);
    };
    calls.saveLevel = [](int32_t level) {
        if (ThisStageManager* stages = ThisStageManager::Instance()) stages->CommitEarnedBonusStage();
        if (Tavrin::LevelManager* levels = Tavrin::LevelManager::Instance()) {
            levels->SetCurrentLevel(level);
            levels->ResistLevel();
        }
    };
    calls.transGarageNow = [] {
        if (auto* game = engine::FindObjectOfType<ThisGameManager>()) game->TransGarageNow();
    };
    Tavrin::LevelClearFlow::Install(std::move(calls));
    return true;
}();

}  // namespace

void ThisGameManager::Start() {
    PrepareGame();
    if (EncryptedPrefs::LoadEncryptedBool(showGarageKey, false)) {
        if (PanelSwitcher* switcher = PanelSwitcher::Instance()) switcher->SwitchEvent(PanelType::Shop);
        EncryptedPrefs::SaveEncryptedBool(showGarageKey, false);
    }
}

void ThisGameManager::PrepareGame() {
    if (PanelSwitcher* switcher = panelSwitcher.get()) {
        switcher->SwitchEvent(PanelType::Title);
        switcher->ShowEvent(PanelType::Game);
    }
    if (Tavrin::StageManager* stages = Tavrin::StageManager::Instance()) stages->CreateStage();
    if (Tavrin::FadeManager* fade = Tavrin::FadeManager::Instance()) fade->FadeIn(engine::Color::black, kFadeDuration);
}

void ThisGameManager::StartGame() {
    if (PanelSwitcher* switcher = panelSwitcher.get()) switcher->HideEvent(PanelType::Title);
}

void ThisGameManager::LevelClear() {
    if (PanelSwitcher* switcher = panelSwitcher.get()) switcher->ShowEvent(PanelType::LevelClear);
}

void ThisGameManager::TransNextLevel() { LoadScene(); }

void ThisGameManager::TransGarageNow() {
    EncryptedPrefs::SaveEncryptedBool(showGarageKey, true);
    LoadScene();
}

void ThisGameManager::Next() {
    if (Tavrin::LevelManager* levels = Tavrin::LevelManager::Instance()) levels->ChangeLevel(levels->CurrentLevel() + 1);
}

void ThisGameManager::DebugPrevLevel() {
    if (Tavrin::LevelManager* levels = Tavrin::LevelManager::Instance()) levels->ChangeLevel(levels->CurrentLevel() - 1);
}

void ThisGameManager::DebugStageClear() {
    ThisStageManager* stages = ThisStageManager::Instance();
    if (Stage* stage = stages ? stages->CurrentStage() : nullptr) stage->OnKnock(100);
}

ENGINE_REGISTER_TYPE(ThisGameManager)
TAVRIN_BIND_METHOD(ThisGameManager, TransGarageNow)
TAVRIN_BIND_METHOD(ThisGameManager, Next)
TAVRIN_BIND_METHOD(ThisGameManager, DebugPrevLevel)
TAVRIN_BIND_METHOD(ThisGameManager, DebugStageClear)
