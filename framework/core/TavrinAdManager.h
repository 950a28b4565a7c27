#pragma once
// The game's ad placements: the placement keys every caller uses, and the
// display conditions of the interstitial ones, installed in the ad manager
// when the scene starts. Rewarded placements have no condition: a rewarded
// video is offered whenever one is loaded.
//
// Interstitials: none in the first 45 s after install; after that one may
// come when 30 s have passed since launch and since the last interstitial,
// or, whatever the time, once 5 stages (7 after a retry, 9 at a retry) have
// ended since the last one.

#include "framework/core/SingletonComponent.h"
#include "services/ads/Condition.h"

class TavrinAdManager final : public Tavrin::SingletonComponent<TavrinAdManager> {
public:
    static constexpr const char* LevelClearKey = "LevelClear";
    static constexpr const char* LevelClearWithRetryKey = "LevelClearWithRetry";
    static constexpr const char* StageClearKey = "StageClear";
    static constexpr const char* StageClearWithRetryKey = "StageClearWithRetry";
    static constexpr const char* RetryKey = "Retry";
    static constexpr const char* ChangeBallKey = "ChangeBall";
    static constexpr const char* ChangeBallWithRetryKey = "ChangeBallWithRetry";
    static constexpr const char* AddCoinKey = "AddCoin";
    static constexpr const char* ClaimCoinKey = "ClaimCoin";
    static constexpr const char* ChestKeyKey = "GetChestKey";
    static constexpr const char* OpenBoxKey = "OpenBoxKey";
    static constexpr const char* SkipKey = "SkipStage";

    // Spacing of interstitials, seconds.
    static constexpr float interval = 30.0f;
    static constexpr float InstallGraceSeconds = 45.0f;
    static constexpr int32_t CleanPlayCount = 5;
    static constexpr int32_t WithRetryPlayCount = 7;
    static constexpr int32_t RetryPlayCount = 9;

    static const char* GetLevelClearKey() { return LevelClearKey; }
    static const char* GetLevelClearWithRetryKey() { return LevelClearWithRetryKey; }
    static const char* GetStageClearKey() { return StageClearKey; }
    static const char* GetStageClearWithRetryKey() { return StageClearWithRetryKey; }
    static const char* GetRetryKey() { return RetryKey; }
    static const char* GetChangeBallKey() { return ChangeBallKey; }
    static const char* GetChangeBallWithRetryKey() { return ChangeBallWithRetryKey; }
    static const char* GetAddCoinKey() { return AddCoinKey; }
    static const char* GetClaimCoinKey() { return ClaimCoinKey; }
    static const char* GetChestKeyKey() { return ChestKeyKey; }
    static const char* GetOpenBoxKey() { return OpenBoxKey; }
    static const char* GetSkipKey() { return SkipKey; }

    // Registers, joins the Manager group and installs the conditions.
    void Awake() override;
    // Builds the conditions and installs them in the ad manager.
    void Init();

    // Any(All(installed, launched, spaced), All(installed, PlayCountFromLastInterstitialAd >= playCount)).
    static Lumetta::Conditions::ConditionPtr CreateInterstitialCondition(int32_t playCount);
};
