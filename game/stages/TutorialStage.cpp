/*
 * Switches the hint canvas and the finger's loop on once the stage has slid in, and off again at
 * the clear.
 */
#include "game/stages/TutorialStage.h"

#include "game/stages/LevelManager.h"

void TutorialStage::Fields(engine::FieldVisitor& v) {
    Stage::Fields(v);
    v("tutorialCanvas", tutorialCanvas);
    v("finger", finger);
    v("firstShownLevelNum", firstShownLevelNum);
}

void TutorialStage::OnSlided() {
    auto* levels = Tavrin::LevelManager::Instance();
    if (!levels || firstShownLevelNum != levels->ShownCurrentLevel()) return;
    if (engine::Canvas* canvas = tutorialCanvas.get()) canvas->SetEnabled(true);
    if (TutorialFinger* hint = finger.get()) hint->PlayTutorial();
}

// Takes the hint down whether or not this level showed it, before the base handles the clear.
void TutorialStage::OnClear() {
    if (TutorialFinger* hint = finger.get()) hint->StopLoop();
    if (engine::Canvas* canvas = tutorialCanvas.get()) canvas->SetEnabled(false);
    Stage::OnClear();
}
