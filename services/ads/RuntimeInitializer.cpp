/*
 * Runs the services' start-up sequence once per process, guarded by a flag in a function-local
 * state object. The same object holds the two optional managers, so they must be registered before
 * InitializeBeforeSceneLoad() runs; a later registration is stored but not started by that run.
 */
#include "services/ads/RuntimeInitializer.h"

#include "engine/core/Log.h"
#include "services/ads/ConsentManager.h"
#include "services/app/AchievementManager.h"
#include "services/app/ApplicationStatusDetector.h"
#include "services/app/MainThreadActionContainer.h"
#include "services/app/UserDataManager.h"

namespace Lumetta {
namespace {

struct StartUp {
    bool hasRun = false;
    RuntimeInitializer::OptionalManager reengagement;
    RuntimeInitializer::OptionalManager crossPromotion;
};

// Built on first use, so a manager may register even during static initialisation, whatever order
// the source files are initialised in.
StartUp& State() {
    static StartUp state;
    return state;
}

void StartIfPresent(const RuntimeInitializer::OptionalManager& manager) {
    // A manager that was never registered has empty functions and is skipped; calling an empty
    // std::function would throw.
    if (!manager.exists || !manager.start || !manager.exists()) return;
    manager.start();
}

}  // namespace

void RuntimeInitializer::InitializeBeforeSceneLoad() {
    StartUp& state = State();
    if (state.hasRun) return;
    // Set before any service starts, so a nested call made during start-up returns at once.
    state.hasRun = true;
    // The hand-over and the status events come first: the services below use them.
    MainThreadActionContainer::Instance();
    ApplicationStatusDetector::Instance();

    Consent::ConsentManager* consent = Consent::ConsentManager::Instance();
    consent->Init();
    StartIfPresent(state.reengagement);
    StartIfPresent(state.crossPromotion);
    AchievementManager* achievements = AchievementManager::Instance();
    achievements->Init();
    UserDataManager::Instance()->Login();
}

bool RuntimeInitializer::HasRun() { return State().hasRun; }

void RuntimeInitializer::SetReengagementManager(OptionalManager manager) {
    State().reengagement = std::move(manager);
}

void RuntimeInitializer::SetCrossPromotionManager(OptionalManager manager) {
    State().crossPromotion = std::move(manager);
}

// Clears only the flag; registered managers stay and start again on the next run.
void RuntimeInitializer::ResetForTests() { State().hasRun = false; }

}  // namespace Lumetta
