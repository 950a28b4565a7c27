/*
 * Builds the stock interstitial rule from two interval leaves joined by All, so an interstitial 4
 * s after a rewarded pay-out is refused however old the last interstitial is.
 */
#include "services/ads/DefaultConditionFactory.h"

#include "services/ads/ConditionFactory.h"

namespace Lumetta::Conditions {

ConditionPtr DefaultConditionFactory::CreateDefaultConditionToShowInterstitalAds() {
    using Op = ConditionFactory::CompareOperation;
    return ConditionFactory::All(
        {ConditionFactory::IntervalFromLastInterstitialAd(DefaultIntervalSeconds, Op::GreaterThanOrEqualTo),
         ConditionFactory::IntervalFromLastRewardAdSuccess(DefaultIntervalSeconds, Op::GreaterThanOrEqualTo)});
}

}  // namespace Lumetta::Conditions
