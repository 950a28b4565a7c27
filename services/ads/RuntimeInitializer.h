#pragma once
// The services layer's one start-up hook. The program calls
// InitializeBeforeSceneLoad() once, before the first scene loads; it fixes
// the order in which the services' settings objects load and start:
//   1. consent (which, possibly after the consent screen, starts the ad
//      network, analytics and the remote configuration's launch fetch),
//   2. re-engagement notifications and 3. cross promotion, when their
//      settings assets exist,
//   4. achievements, 5. the user record, which counts the launch's login day.
// Later calls in the same process do nothing. Main thread only.

#include <functional>
#include <string>
#include <vector>

namespace Lumetta {

class RuntimeInitializer {
public:
    static void InitializeBeforeSceneLoad();
    static bool HasRun();

    // A manager started only when its settings asset exists (steps 2 and 3).
    // The slots hold the game's own managers; tests put stand-ins in them,
    // and an empty one restores the game's.
    struct OptionalManager {
        std::string name;
        std::function<bool()> exists;
        std::function<void()> start;  // Instance(), then Init()
    };
    static void SetReengagementManager(OptionalManager manager);
    static void SetCrossPromotionManager(OptionalManager manager);

    // Lets a test run the start-up again in the same process.
    static void ResetForTests();
};

}  // namespace Lumetta
