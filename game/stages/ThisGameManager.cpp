/*
 * Connects the game's phases to panels, stage creation and scene reloads. Start prepares the
 * title, the stage and the fade, and later calls show or hide panels or reload the scene. The
 * garage request crosses the reload as a saved flag: TransGarageNow writes it, and the next Start
 * reads and clears it.
 */
#include "game/stages/ThisGameManager.h"

#include "engine/core/Color.h"
#include "framework/core/FadeManager.h"
#include "framework/core/PersistentEvent.h"
#include "framework/panels/PanelSwitcher.h"
#include "game/stages/LevelManager.h"
#include "game/stages/Stage.h"
#include "game/stages/StageManager.h"
#include "game/stages/ThisStageManager.h"
#include "services/app/EncryptedPrefs.h"

using Lumetta::IOUtility::EncryptedPrefs;
using Tavrin::PanelSwitcher;

void ThisGameManager::Start() {
    PrepareGame();
    // Read after PrepareGame, so that the switch to the shop comes after the switch to the title
    // and is not undone by it.
    if (EncryptedPrefs::LoadEncryptedBool(showGarageKey, false)) {
        if (PanelSwitcher* switcher = PanelSwitcher::Instance()) switcher->SwitchEvent(PanelType::Shop);
        // Cleared at once, so the following start shows the title as usual.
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
    // Saved before the reload, because the Start that follows reads it.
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
    // Sends 100 knocks in a single call through the same entry that pins use for one.
    if (Stage* stage = stages ? stages->CurrentStage() : nullptr) stage->OnKnock(100);
}
