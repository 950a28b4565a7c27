/*
 * Builds the conditions under which interstitials may show and hands one to the ad manager for
 * each interstitial key when the component wakes. Three play counts give three conditions, and the
 * keys that share a count are given the same one.
 */
#include "framework/core/TavrinAdManager.h"

#include "services/ads/AdManager.h"
#include "services/ads/ConditionFactory.h"

using Lumetta::Conditions::ConditionFactory;
using Lumetta::Conditions::ConditionPtr;

void TavrinAdManager::Awake() {
    if (!CheckInstance()) return;
    SetParent(Tavrin::GameStructureType::Manager);
    Init();
}

ConditionPtr TavrinAdManager::CreateInterstitialCondition(int32_t playCount) {
    using Op = ConditionFactory::CompareOperation;
    ConditionPtr installed = ConditionFactory::IntervalFromInstall(InstallGraceSeconds, Op::GreaterThanOrEqualTo);
    ConditionPtr launched = ConditionFactory::IntervalFromOpen(interval, Op::GreaterThanOrEqualTo);
    ConditionPtr spaced = ConditionFactory::IntervalFromLastInterstitialAd(interval, Op::GreaterThanOrEqualTo);
    ConditionPtr base = ConditionFactory::All({installed, launched, spaced});
    // The install test stands in both branches because Any needs just one to pass; without it a
    // high play count would get round the grace period. With playCount 5, 60 s after install and
    // 10 s after launch, the first branch fails and the second passes once 5 plays are counted.
    return ConditionFactory::Any(
        {base,
         ConditionFactory::All({installed, ConditionFactory::PlayCountFromLastInterstitialAd(playCount, Op::GreaterThanOrEqualTo)})});
}

void TavrinAdManager::Init() {
    Lumetta::Ads::AdManager* ads = Lumetta::Ads::AdManager::Instance();
    ConditionPtr clean = CreateInterstitialCondition(CleanPlayCount);
    ads->SetConditionToShow(LevelClearKey, clean);
    ads->SetConditionToShow(StageClearKey, clean);
    ads->SetConditionToShow(ChangeBallKey, clean);
    ConditionPtr withRetry = CreateInterstitialCondition(WithRetryPlayCount);
    ads->SetConditionToShow(LevelClearWithRetryKey, withRetry);
    ads->SetConditionToShow(StageClearWithRetryKey, withRetry);
    ads->SetConditionToShow(ChangeBallWithRetryKey, withRetry);
    ads->SetConditionToShow(RetryKey, CreateInterstitialCondition(RetryPlayCount));
}
