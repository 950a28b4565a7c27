#pragma once
// The game's flow: at the first frame the title shows alone over the game
// panel, the level's first stage is built and the screen fades in; the first
// press hides the title. A saved "IsShowGarage" opens the shop once after
// the reload that the garage button asked for.

#include "framework/core/GameManager.h"

class ThisGameManager : public Tavrin::GameManager {
public:
    static constexpr const char* showGarageKey = "IsShowGarage";

    void Start() override;

    void PrepareGame() override;
    void StartGame() override;
    void LevelClear() override;
    void TransNextLevel() override;

    // Saves the garage flag and reloads.
    void TransGarageNow();
    // Debug buttons.
    void Next();
    void DebugPrevLevel();
    void DebugStageClear();
};
