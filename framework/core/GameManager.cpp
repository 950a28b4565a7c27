/*
 * Gives the game steps default bodies that log an error naming the step, so a subclass should
 * replace them rather than call them. Reloading goes through LoadScene, which Retry also uses
 * after its log.
 */
#include "framework/core/GameManager.h"

#include <string>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "framework/core/FadeManager.h"
#include "framework/core/PersistentEvent.h"
#include "framework/panels/PanelSwitcher.h"

namespace Tavrin {

void GameManager::Awake() {
    SingletonComponent::Awake();
    engine::Application::SetTargetFrameRate(60);
    panelSwitcher.Reset(PanelSwitcher::Instance());
    // Counts the continues of one scene load; ShowcaseGameManager::Continue raises it.
    continuedCount = 0;
    SetParent(GameStructureType::Manager);
}

PanelSwitcher* GameManager::MyPanelSwitcher() const { return panelSwitcher.get(); }

void GameManager::LogMissingStep(const char* step) const {
    engine::Log::Error(std::string("don't override ") + step + "() in " + gameObject()->name());
}

void GameManager::PrepareGame() { LogMissingStep("PrepareGame"); }
void GameManager::StartGame() { LogMissingStep("StartGame"); }
void GameManager::GameOver() { LogMissingStep("GameOver"); }
void GameManager::Continue() { LogMissingStep("Continue"); }
void GameManager::LevelClear() { LogMissingStep("LevelClear"); }
void GameManager::TransNextLevel() { LogMissingStep("TransNextLevel"); }

void GameManager::Retry() {
    LogMissingStep("Retry");
    LoadScene();
}

void GameManager::LoadScene() {
    // Captures nothing, so it does not depend on this manager still being alive when the fade
    // ends. The scene name is read when the reload runs.
    auto reload = [] { engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name()); };
    // Without a FadeManager the reload happens at once, with no fade.
    if (FadeManager* fade = FadeManager::Instance()) fade->FadeOut(engine::Color::black, kFadeDuration, reload);
    else reload();
}

}  // namespace Tavrin
