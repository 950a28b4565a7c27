#pragma once
// What the level-clear screen needs from the world around it, as one set of
// replaceable calls: the level's outcome from the game's stage manager, the
// saved level index, the jump into the garage, the advertisements and the
// rating request. The game installs the calls that reach its own managers at
// start-up (the framework cannot see them); each call not installed keeps
// its default, which is the services layer's own for advertisements and the
// rating, and for the rest:
//   isBonusLevel, usedRetry, hasChestKey,
//   hasUnopenedLuckyBox                   false
//   saveLevel                             the index saved as "CurrentLevel"
//   transGarageNow                        "IsShowGarage" saved true, scene reloaded
//   updateProgress                        nothing (no level gauge to fill)
//   enterPaidBoxRoom                      the switch to the box room

#include <cstdint>
#include <functional>
#include <string>

namespace Tavrin {

class LevelClearFlow {
public:
    struct Calls {
        std::function<bool()> isBonusLevel;
        std::function<bool()> usedRetry;
        std::function<bool()> hasChestKey;
        // A lucky box stood in the level and was not collected.
        std::function<bool()> hasUnopenedLuckyBox;
        // Opens the box room for a box the player has already paid for.
        std::function<void()> enterPaidBoxRoom;
        // Saves the new level index (and makes it the current one).
        std::function<void(int32_t)> saveLevel;
        std::function<void()> transGarageNow;
        // Both outcomes continue with next.
        std::function<void(const std::string& key, std::function<void()> next)> showInterstitial;
        std::function<void(const std::string& key, std::function<void()> onReward, std::function<void()> onFailure)>
            showRewardedVideo;
        std::function<void()> showRateDialog;
        // Moves the level's progress gauge to rate (0..1).
        std::function<void(float)> updateProgress;
    };

    // Calls left empty keep what was installed before (or the default).
    static void Install(Calls calls);
    // Back to the defaults (tests).
    static void Reset();

    static bool IsBonusLevel();
    static bool UsedRetry();
    static bool HasChestKey();
    static bool HasUnopenedLuckyBox();
    static void EnterPaidBoxRoom();
    static void SaveLevel(int32_t level);
    static void TransGarageNow();
    static void ShowInterstitial(const std::string& key, std::function<void()> next);
    static void ShowRewardedVideo(const std::string& key, std::function<void()> onReward,
                                  std::function<void()> onFailure);
    static void ShowRateDialog();
    static void UpdateProgress(float rate);

private:
    static Calls& Installed();
};

}  // namespace Tavrin
