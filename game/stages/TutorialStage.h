#pragma once
// A stage that shows the swipe hint on one shown level number only. It never
// starts its gimmicks.

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "game/stages/Stage.h"
#include "game/stages/TutorialFinger.h"

class TutorialStage : public Stage {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnSlided() override;
    void OnClear() override;

    // Designer-set.
    engine::Ref<engine::Canvas> tutorialCanvas;
    engine::Ref<TutorialFinger> finger;
    // The level number the player sees (1 for the first level).
    int32_t firstShownLevelNum = 0;
};
