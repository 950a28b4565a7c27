/*
 * Enters the gimmick classes in the engine's type registry, one call per class, so that loaded
 * files can name them. Bases such as BaseBlock, CannonObj and RhythmCannonObj have entries of
 * their own beside the classes built on them; PickupObj has none, so only concrete pickups such as
 * LuckyBoxObj can be named. The function keeps no state and creates no gimmick. It has to run
 * before the first scene, template or resource is loaded.
 */
#include "game/gimmicks/GimmickTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/gimmicks/AirRange.h"
#include "game/gimmicks/BaseBlock.h"
#include "game/gimmicks/BaseSwitchTarget.h"
#include "game/gimmicks/BaseSwitcher.h"
#include "game/gimmicks/BounceBlock.h"
#include "game/gimmicks/Box.h"
#include "game/gimmicks/CannonObj.h"
#include "game/gimmicks/ChestKeyObj.h"
#include "game/gimmicks/ClayPipeObj.h"
#include "game/gimmicks/DisappearWall.h"
#include "game/gimmicks/ExplosionBox.h"
#include "game/gimmicks/KeyCannonObj.h"
#include "game/gimmicks/LuckyBoxObj.h"
#include "game/gimmicks/ObjStopper.h"
#include "game/gimmicks/Pillar.h"
#include "game/gimmicks/PipeAnimator.h"
#include "game/gimmicks/PraiseChcker.h"
#include "game/gimmicks/PraiseManager.h"
#include "game/gimmicks/PunchGlove.h"
#include "game/gimmicks/PuncherObj.h"
#include "game/gimmicks/RhythmCannonObj.h"
#include "game/gimmicks/Roller.h"
#include "game/gimmicks/Seesaw.h"
#include "game/gimmicks/SliderObj.h"
#include "game/gimmicks/SliderSping.h"
#include "game/gimmicks/Spring.h"
#include "game/gimmicks/SpringObj.h"
#include "game/gimmicks/SwitchButton.h"
#include "game/gimmicks/ToggleObj.h"
#include "game/gimmicks/WindEffect.h"
#include "game/gimmicks/WoodenBasket.h"
#include "game/gimmicks/WoodenBox.h"
#include "game/gimmicks/WoodenBoxArea.h"

// A new gimmick needs two edits here: its include above, which makes the class known to this file,
// and its Register line below. If the line is forgotten the program still builds, and the gap
// shows only when a file that names the class is loaded. Both lists are in plain character order,
// capitals before small letters, which is why BaseSwitchTarget precedes BaseSwitcher. The order
// does not follow inheritance: KeyCannonObj is entered before its base RhythmCannonObj.
void GimmickTypes::Register() {
    engine::TypeRegistry::Register<AirRange>();
    engine::TypeRegistry::Register<BaseBlock>();
    engine::TypeRegistry::Register<BaseSwitchTarget>();
    engine::TypeRegistry::Register<BaseSwitcher>();
    engine::TypeRegistry::Register<BounceBlock>();
    engine::TypeRegistry::Register<Box>();
    engine::TypeRegistry::Register<CannonObj>();
    engine::TypeRegistry::Register<ChestKeyObj>();
    engine::TypeRegistry::Register<ClayPipeObj>();
    engine::TypeRegistry::Register<DisappearWall>();
    engine::TypeRegistry::Register<ExplosionBox>();
    engine::TypeRegistry::Register<KeyCannonObj>();
    engine::TypeRegistry::Register<LuckyBoxObj>();
    engine::TypeRegistry::Register<ObjStopper>();
    engine::TypeRegistry::Register<Pillar>();
    engine::TypeRegistry::Register<PipeAnimator>();
    engine::TypeRegistry::Register<PraiseChcker>();
    engine::TypeRegistry::Register<PraiseManager>();
    engine::TypeRegistry::Register<PunchGlove>();
    engine::TypeRegistry::Register<PuncherObj>();
    engine::TypeRegistry::Register<RhythmCannonObj>();
    engine::TypeRegistry::Register<Roller>();
    engine::TypeRegistry::Register<Seesaw>();
    engine::TypeRegistry::Register<SliderObj>();
    engine::TypeRegistry::Register<SliderSping>();
    engine::TypeRegistry::Register<Spring>();
    engine::TypeRegistry::Register<SpringObj>();
    engine::TypeRegistry::Register<SwitchButton>();
    engine::TypeRegistry::Register<ToggleObj>();
    engine::TypeRegistry::Register<WindEffect>();
    engine::TypeRegistry::Register<WoodenBasket>();
    engine::TypeRegistry::Register<WoodenBox>();
    engine::TypeRegistry::Register<WoodenBoxArea>();
}
