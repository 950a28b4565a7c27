/*
 * Registers the fixture component types with the engine and turns a pin's fall into one knock,
 * ignored while the pin is already marked collided.
 */
#include "game/stages/StageFixtures.h"

#include "engine/core/TypeRegistry.h"
#include "game/stages/ThisStageManager.h"

ENGINE_REGISTER_TYPE(stagetest::TestPin)
ENGINE_REGISTER_TYPE(stagetest::TestStage)
ENGINE_REGISTER_TYPE(stagetest::TestGimmick)

namespace stagetest {

void TestPin::Fall() {
    if (isCollided) return;
    isCollided = true;
    if (auto* manager = ThisStageManager::Instance())
        if (Stage* stage = manager->CurrentStage()) stage->OnKnock(1);
}

}  // namespace stagetest
