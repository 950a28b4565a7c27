#pragma once
// The steps of play between two scene loads. The base versions are
// placeholders that log which step the game's subclass left out; every move
// to another level goes through LoadScene, a 0.2 s fade to black and a
// reload of the one scene.

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/core/SingletonComponent.h"

namespace Tavrin {

class PanelSwitcher;

class GameManager : public SingletonComponent<GameManager> {
public:
    // After every panel's Start (panels hide themselves there).
    static constexpr int kExecutionOrder = 100;
    int ExecutionOrder() const override { return kExecutionOrder; }
    static constexpr float kFadeDuration = 0.2f;

    void Awake() override;

    virtual void PrepareGame();
    virtual void StartGame();
    virtual void GameOver();
    // Logs, then reloads the scene.
    virtual void Retry();
    virtual void Continue();
    virtual void LevelClear();
    virtual void TransNextLevel();

    // Fades to black and reloads the active scene.
    void LoadScene();

    bool IsContinued() const { return continuedCount > 0; }
    int32_t ContinuedCount() const { return continuedCount; }
    PanelSwitcher* MyPanelSwitcher() const;

    // Raised by nobody in this game; the tracking camera listens.
    engine::Event<> OnGoal;

protected:
    void LogMissingStep(const char* step) const;

    engine::Ref<PanelSwitcher> panelSwitcher;
    int32_t continuedCount = 0;
};

}  // namespace Tavrin
