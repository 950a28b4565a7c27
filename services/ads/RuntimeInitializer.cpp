/*
 * Runs the services' launch sequence once, until the flag is reset. The flag and two replaceable
 * manager slots live in one function-local static. The optional steps go through StartIfPresent,
 * which takes the slot or the standard manager and starts it only if it reports that it exists.
 * The slots are read during the run, so a replacement must be set before it.
 */
#include "services/ads/RuntimeInitializer.h"

#include "engine/core/Log.h"
#include "services/ads/ConsentManager.h"
#include "services/app/AchievementManager.h"
#include "services/app/CrossPromotionAdManager.h"
#include "services/app/ReengagementNotificationManager.h"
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

StartUp& State() {
    static StartUp state;
    return state;
}

template <class M>
RuntimeInitializer::OptionalManager Standard(const char* name) {
    // Instance() is reached only through start, which runs after Exists() has returned true.
    return {name, [] { return M::Exists(); }, [] { M::Instance()->Init(); }};
}

// An empty slot takes the game's own manager.
void StartIfPresent(const RuntimeInitializer::OptionalManager& manager,
                    const RuntimeInitializer::OptionalManager& standard) {
    // Only the exists function decides here: a slot that has it but lacks start is skipped, with
    // no fall back to the standard manager.
    const RuntimeInitializer::OptionalManager& m = manager.exists ? manager : standard;
    if (!m.exists || !m.start || !m.exists()) return;
    m.start();
}

}  // namespace

void RuntimeInitializer::InitializeBeforeSceneLoad() {
    StartUp& state = State();
    if (state.hasRun) return;
    // Set before the work, so a call made from within a service's start-up returns at once.
    state.hasRun = true;
    // The hand-over and the status events come first: the services below use them.
    MainThreadActionContainer::Instance();
    ApplicationStatusDetector::Instance();

    Consent::ConsentManager* consent = Consent::ConsentManager::Instance();
    consent->Init();
    StartIfPresent(state.reengagement, Standard<ReengagementNotificationManager>("ReengagementNotificationManager"));
    StartIfPresent(state.crossPromotion, Standard<CrossPromotionAdManager>("CrossPromotionAdManager"));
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

// Managers put in the slots stay there for the next run.
void RuntimeInitializer::ResetForTests() { State().hasRun = false; }

}  // namespace Lumetta
