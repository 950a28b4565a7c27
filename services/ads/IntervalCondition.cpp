/*
 * Decides whether enough or little enough time has passed: the base class compares what a
 * subclass's Measure returns with the configured span. Install and ad times come from their
 * managers, the time since opening from the engine clock.
 */
#include "services/ads/IntervalCondition.h"

#include <cmath>

#include "engine/core/Time.h"
#include "services/ads/AdManager.h"
#include "services/app/UserDataManager.h"

namespace Lumetta::Conditions {

std::string IntervalCondition::ToString() const {
    return "[IntervalCondition" + Calculator::ToMarkString(compare_) + span_.ToString() + "]";
}

bool IntervalCondition::IsSatisfied() const {
    return Calculator::Calculate(Measure(), compare_, std::chrono::milliseconds(span_.ToTimeSpan()));
}

std::chrono::milliseconds IntervalFromInstallCondition::Measure() const {
    return UserDataManager::Instance()->GetTimeSpanFromInstall();
}

// Replaces the base comparison with one in seconds, so the clock's fractions are compared without
// Measure's rounding to whole milliseconds.
bool IntervalFromOpenCondition::IsSatisfied() const {
    return Calculator::Calculate(engine::Time::time(), compare(), span().ToTotalSeconds());
}

std::chrono::milliseconds IntervalFromOpenCondition::Measure() const {
    return std::chrono::milliseconds(std::llround(static_cast<double>(engine::Time::time()) * 1000.0));
}

std::chrono::milliseconds IntervalFromLastInterstitialAdCondition::Measure() const {
    return Ads::AdManager::Instance()->GetTimeSpanFromLastInterstitial();
}

std::chrono::milliseconds IntervalFromLastRewardAdSuccessCondition::Measure() const {
    return Ads::AdManager::Instance()->GetTimeSpanFromLastRewardSuccess();
}

}  // namespace Lumetta::Conditions
