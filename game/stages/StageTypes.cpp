/*
 * Registers the stage code's components and assets with the engine's type registry in a single
 * call, and binds four methods of the game manager. It keeps no state of its own. Every type has
 * its own line, so a new stage type needs both its include above and a line in Register. The lines
 * follow the order of the includes, which makes a left-out type easy to spot.
 */
#include "game/stages/StageTypes.h"

#include "engine/core/TypeRegistry.h"
#include "framework/core/PersistentEvent.h"
#include "game/stages/Background.h"
#include "game/stages/BasePin.h"
#include "game/stages/BonusStage.h"
#include "game/stages/Crown.h"
#include "game/stages/FirstStage.h"
#include "game/stages/FrameOutJudgment.h"
#include "game/stages/GameStartTrigger.h"
#include "game/stages/LevelManager.h"
#include "game/stages/LevelTable.h"
#include "game/stages/RemainBallIconList.h"
#include "game/stages/RetryButton.h"
#include "game/stages/RetryTrigger.h"
#include "game/stages/SkipButton.h"
#include "game/stages/Stage.h"
#include "game/stages/StageIcon.h"
#include "game/stages/StageIconList.h"
#include "game/stages/StageManager.h"
#include "game/stages/StageSlider.h"
#include "game/stages/StageTable.h"
#include "game/stages/TapAndHoldOperationViewer.h"
#include "game/stages/Target.h"
#include "game/stages/Target2d.h"
#include "game/stages/Target3d.h"
#include "game/stages/TargetModel.h"
#include "game/stages/TargetParent.h"
#include "game/stages/TargetPinRenderer.h"
#include "game/stages/ThisGameManager.h"
#include "game/stages/ThisStageManager.h"
#include "game/stages/TutorialFinger.h"
#include "game/stages/TutorialLine.h"
#include "game/stages/TutorialStage.h"
#include "game/stages/ViewFitter.h"

void StageTypes::Register() {
    engine::TypeRegistry::Register<Background>();
    engine::TypeRegistry::Register<BasePin>();
    // CrownPin and GoldPin have no include of their own, so they stand next to BasePin;
    // registering one pin type does not cover the others.
    engine::TypeRegistry::Register<CrownPin>();
    engine::TypeRegistry::Register<GoldPin>();
    engine::TypeRegistry::Register<BonusStage>();
    engine::TypeRegistry::Register<Crown>();
    engine::TypeRegistry::Register<FirstStage>();
    engine::TypeRegistry::Register<FrameOutJudgment>();
    engine::TypeRegistry::Register<GameStartTrigger>();
    // LevelManager and StageManager live in the Tavrin namespace and need the qualifier; the other
    // types here are global.
    engine::TypeRegistry::Register<Tavrin::LevelManager>();
    engine::TypeRegistry::Register<LevelTable>();
    engine::TypeRegistry::Register<RemainBallIcon>();
    engine::TypeRegistry::Register<RemainBallIconList>();
    engine::TypeRegistry::Register<RetryButton>();
    engine::TypeRegistry::Register<RetryTrigger>();
    engine::TypeRegistry::Register<SkipButton>();
    engine::TypeRegistry::Register<SkipButtonHider>();
    engine::TypeRegistry::Register<Stage>();
    engine::TypeRegistry::Register<StageIcon>();
    engine::TypeRegistry::Register<StageIconList>();
    // The framework's base class, whose stage-building steps are empty; the game's
    // ThisStageManager has its own line further down.
    engine::TypeRegistry::Register<Tavrin::StageManager>();
    engine::TypeRegistry::Register<StageSlider>();
    // An asset rather than a component, yet registered in the same way.
    engine::TypeRegistry::Register<StageTable>();
    engine::TypeRegistry::Register<TapAndHoldOperationViewer>();
    engine::TypeRegistry::Register<Target>();
    engine::TypeRegistry::Register<Target2d>();
    engine::TypeRegistry::Register<Target3d>();
    engine::TypeRegistry::Register<TargetModel>();
    engine::TypeRegistry::Register<GoldPinModel>();
    engine::TypeRegistry::Register<TargetParent>();
    engine::TypeRegistry::Register<TargetPinRenderer>();
    engine::TypeRegistry::Register<ThisGameManager>();
    // Each binding names the class and the method, so renaming one of these methods means changing
    // its line here as well. No other method is bound in this function.
    TAVRIN_BIND_METHOD(ThisGameManager, TransGarageNow);
    TAVRIN_BIND_METHOD(ThisGameManager, Next);
    TAVRIN_BIND_METHOD(ThisGameManager, DebugPrevLevel);
    TAVRIN_BIND_METHOD(ThisGameManager, DebugStageClear);
    engine::TypeRegistry::Register<ThisStageManager>();
    engine::TypeRegistry::Register<TutorialFinger>();
    engine::TypeRegistry::Register<TutorialLine>();
    engine::TypeRegistry::Register<TutorialStage>();
    engine::TypeRegistry::Register<ViewFitter>();
}
