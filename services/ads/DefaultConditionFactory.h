#pragma once
// The ad manager's own condition for "default_interstitial": at least 10 s
// since the last interstitial closed and since the last rewarded pay-out.

#include "services/ads/Condition.h"

namespace Lumetta::Conditions {

class DefaultConditionFactory {
public:
    static constexpr float DefaultIntervalSeconds = 10.0f;
    static ConditionPtr CreateDefaultConditionToShowInterstitalAds();
};

}  // namespace Lumetta::Conditions
