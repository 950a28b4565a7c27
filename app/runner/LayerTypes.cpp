/*
 * Runs the Register function of each layer in one fixed sequence, engine modules first, then
 * services, the framework, feedback and the game's own types, behind a function-local flag that
 * turns later calls into no-ops.
 */
#include "app/runner/LayerTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics2d/Physics2DTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UITypes.h"
#include "feedback/FeedbackTypes.h"
#include "framework/core/FrameworkTypes.h"
#include "game/economy/EconomyTypes.h"
#include "game/gimmicks/GimmickTypes.h"
#include "game/ropes/RopeTypes.h"
#include "game/skins/SkinTypes.h"
#include "game/stages/StageTypes.h"
#include "services/ads/AdTypes.h"
#include "services/app/ServiceTypes.h"

namespace app {

void LayerTypes::RegisterAll() {
    // The method table and the loader list keep duplicates, so only once.
    static bool registered = false;
    if (registered) return;
    // Set before the lists run, so a call made from inside one of them returns at once. It is a
    // plain bool with no lock, so calls must not overlap between threads.
    registered = true;
    engine::PhysicsTypes::Register();
    engine::Physics2DTypes::Register();
    engine::RenderTypes::Register();
    engine::UITypes::Register();
    engine::AudioTypes::Register();
    Lumetta::ServiceTypes::Register();
    Lumetta::AdTypes::Register();
    Tavrin::FrameworkTypes::Register();
    FeedbackTypes::Register();
    SkinTypes::Register();
    RopeTypes::Register();
    EconomyTypes::Register();
    GimmickTypes::Register();
    StageTypes::Register();
}

}  // namespace app
