#pragma once
// The game's very first stage: whenever it becomes the stage in play with
// its hint canvas off, it shows the swipe hint; clearing it hides the hint.

#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "game/stages/Stage.h"
#include "game/stages/TutorialFinger.h"

class FirstStage : public Stage {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnSlided() override;
    void OnClear() override;

    // Designer-set.
    engine::Ref<engine::Canvas> tutorialCanvas;
    engine::Ref<TutorialFinger> finger;
};
