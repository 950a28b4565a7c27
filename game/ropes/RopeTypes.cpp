/*
 * Enters the rope classes in the engine's type registry, one call per class and with no state of
 * its own. The calls run in alphabetical order of class name, matching the includes above, so a
 * class missing from one of the two lists is easy to spot.
 */
#include "game/ropes/RopeTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ropes/AirRope.h"
#include "game/ropes/AutoSwingRope3D.h"
#include "game/ropes/Ball.h"
#include "game/ropes/BallModel.h"
#include "game/ropes/Balloon.h"
#include "game/ropes/BalloonModel.h"
#include "game/ropes/BaseHook.h"
#include "game/ropes/BaseRope.h"
#include "game/ropes/BothObjRope.h"
#include "game/ropes/Cage.h"
#include "game/ropes/CageRope.h"
#include "game/ropes/Car.h"
#include "game/ropes/Cutter.h"
#include "game/ropes/CuttingLine.h"
#include "game/ropes/DirectRope3D.h"
#include "game/ropes/DirectRopeRenderer.h"
#include "game/ropes/FixCutter.h"
#include "game/ropes/HangTarget.h"
#include "game/ropes/HangTarget3D.h"
#include "game/ropes/InstantRope3D.h"
#include "game/ropes/LastRopePoint.h"
#include "game/ropes/MeshMaker.h"
#include "game/ropes/MiniBall.h"
#include "game/ropes/MyRopeCutter.h"
#include "game/ropes/Rope3D.h"
#include "game/ropes/RopePoint.h"
#include "game/ropes/RopeRenderer.h"
#include "game/ropes/RubberRope.h"
#include "game/ropes/ScissorsIcon.h"
#include "game/ropes/SoftBox.h"
#include "game/ropes/StageObject.h"
#include "game/ropes/StopJudgement.h"
#include "game/ropes/StraightRope.h"
#include "game/ropes/Throwhook.h"
#include "game/ropes/Vehicle.h"

// A new class needs both its include and a line here. Each entry stands for exactly the class it
// names: RubberRope has its own line although BaseRope, which it builds on, is listed too, and its
// direct base FlatRope has none.
void RopeTypes::Register() {
    engine::TypeRegistry::Register<AirRope>();
    engine::TypeRegistry::Register<AutoSwingRope3D>();
    engine::TypeRegistry::Register<Ball>();
    engine::TypeRegistry::Register<BallModel>();
    engine::TypeRegistry::Register<Balloon>();
    engine::TypeRegistry::Register<BalloonModel>();
    engine::TypeRegistry::Register<BaseHook>();
    engine::TypeRegistry::Register<BaseRope>();
    engine::TypeRegistry::Register<BothObjRope>();
    engine::TypeRegistry::Register<Cage>();
    engine::TypeRegistry::Register<CageRope>();
    engine::TypeRegistry::Register<Car>();
    engine::TypeRegistry::Register<Cutter>();
    engine::TypeRegistry::Register<CuttingLine>();
    engine::TypeRegistry::Register<DirectRope3D>();
    engine::TypeRegistry::Register<DirectRopeRenderer>();
    engine::TypeRegistry::Register<FixCutter>();
    engine::TypeRegistry::Register<HangTarget>();
    engine::TypeRegistry::Register<HangTarget3D>();
    engine::TypeRegistry::Register<InstantRope3D>();
    engine::TypeRegistry::Register<LastRopePoint>();
    // The one entry written with its namespace; it is sorted under MeshMaker.
    engine::TypeRegistry::Register<Tavrin::MeshMaker>();
    engine::TypeRegistry::Register<MiniBall>();
    engine::TypeRegistry::Register<MyRopeCutter>();
    engine::TypeRegistry::Register<Rope3D>();
    engine::TypeRegistry::Register<RopePoint>();
    engine::TypeRegistry::Register<RopeRenderer>();
    engine::TypeRegistry::Register<RubberRope>();
    engine::TypeRegistry::Register<ScissorsIcon>();
    // SoftBox also makes further SoftBox components in code when it is cut; this entry is for the
    // ones named in files.
    engine::TypeRegistry::Register<SoftBox>();
    engine::TypeRegistry::Register<StageObject>();
    engine::TypeRegistry::Register<StopJudgement>();
    engine::TypeRegistry::Register<StraightRope>();
    engine::TypeRegistry::Register<Throwhook>();
    engine::TypeRegistry::Register<Vehicle>();
}
