/*
 * Shows the hint canvas and starts its finger together, and puts both away before the base stage
 * clears. The canvas's enabled flag marks a hint already showing, so a repeated OnSlided does not
 * restart the finger.
 */
#include "game/stages/FirstStage.h"

void FirstStage::Fields(engine::FieldVisitor& v) {
    Stage::Fields(v);
    v("tutorialCanvas", tutorialCanvas);
    v("finger", finger);
}

void FirstStage::OnSlided() {
    Stage::OnSlided();
    engine::Canvas* canvas = tutorialCanvas.get();
    if (!canvas || canvas->enabled()) return;
    canvas->SetEnabled(true);
    if (TutorialFinger* hint = finger.get()) hint->PlayTutorial();
}

void FirstStage::OnClear() {
    if (TutorialFinger* hint = finger.get()) hint->StopLoop();
    if (engine::Canvas* canvas = tutorialCanvas.get()) canvas->SetEnabled(false);
    Stage::OnClear();
}
