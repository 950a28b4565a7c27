/*
 * Turns each factory call into a newly allocated condition held by a shared pointer to const.
 * Combinators take over the list or pointer they are given, leaves take a threshold and a
 * comparison, and the overloads in seconds convert their argument and forward to the
 * ConfigTimeSpan ones. Arguments are passed on without checks here, so any limits on them are up
 * to the condition classes.
 */
#include "services/ads/ConditionFactory.h"

#include "services/ads/AllCondition.h"
#include "services/ads/AnyCondition.h"
#include "services/ads/CountCondition.h"
#include "services/ads/IntervalCondition.h"
#include "services/ads/NotCondition.h"
#include "services/ads/ProbabilityCondition.h"

namespace Lumetta::Conditions {

ConditionPtr ConditionFactory::Satisfied() { return std::make_shared<SatisfiedCondition>(); }
ConditionPtr ConditionFactory::NonSatisfied() { return std::make_shared<NonSatisfiedCondition>(); }
ConditionPtr ConditionFactory::All(std::vector<ConditionPtr> conditions) {
    // The list arrives by value and is moved on, so the shared pointers in it are not copied
    // again. The member conditions themselves stay shared with any other tree that holds them.
    return std::make_shared<AllCondition>(std::move(conditions));
}
ConditionPtr ConditionFactory::Any(std::vector<ConditionPtr> conditions) {
    return std::make_shared<AnyCondition>(std::move(conditions));
}
ConditionPtr ConditionFactory::Not(ConditionPtr condition) { return std::make_shared<NotCondition>(std::move(condition)); }
ConditionPtr ConditionFactory::Probability(float rate) { return std::make_shared<ProbabilityCondition>(rate); }

// The three play count functions differ only in the class they create, which decides the event the
// count starts from.
ConditionPtr ConditionFactory::PlayCountFromInstall(int32_t count, CompareOperation compare) {
    return std::make_shared<PlayCountFromInstallCondition>(count, compare);
}
ConditionPtr ConditionFactory::PlayCountFromOpen(int32_t count, CompareOperation compare) {
    return std::make_shared<PlayCountFromOpenCondition>(count, compare);
}
ConditionPtr ConditionFactory::PlayCountFromLastInterstitialAd(int32_t count, CompareOperation compare) {
    return std::make_shared<PlayCountFromLastInterstitialAdCondition>(count, compare);
}

ConditionPtr ConditionFactory::IntervalFromInstall(ConfigTimeSpan span, CompareOperation compare) {
    return std::make_shared<IntervalFromInstallCondition>(span, compare);
}
ConditionPtr ConditionFactory::IntervalFromOpen(ConfigTimeSpan span, CompareOperation compare) {
    return std::make_shared<IntervalFromOpenCondition>(span, compare);
}
ConditionPtr ConditionFactory::IntervalFromLastInterstitialAd(ConfigTimeSpan span, CompareOperation compare) {
    return std::make_shared<IntervalFromLastInterstitialAdCondition>(span, compare);
}
ConditionPtr ConditionFactory::IntervalFromLastRewardAdSuccess(ConfigTimeSpan span, CompareOperation compare) {
    return std::make_shared<IntervalFromLastRewardAdSuccessCondition>(span, compare);
}

ConditionPtr ConditionFactory::IntervalFromInstall(float seconds, CompareOperation compare) {
    // The converted argument is a ConfigTimeSpan, so overload resolution picks the span version
    // and the call does not recurse. The class name therefore appears in one place for each kind
    // of interval, and the other three overloads in seconds work the same way.
    return IntervalFromInstall(ConfigTimeSpan::CreateFromTotalSeconds(seconds), compare);
}
ConditionPtr ConditionFactory::IntervalFromOpen(float seconds, CompareOperation compare) {
    return IntervalFromOpen(ConfigTimeSpan::CreateFromTotalSeconds(seconds), compare);
}
ConditionPtr ConditionFactory::IntervalFromLastInterstitialAd(float seconds, CompareOperation compare) {
    return IntervalFromLastInterstitialAd(ConfigTimeSpan::CreateFromTotalSeconds(seconds), compare);
}
ConditionPtr ConditionFactory::IntervalFromLastRewardAdSuccess(float seconds, CompareOperation compare) {
    return IntervalFromLastRewardAdSuccess(ConfigTimeSpan::CreateFromTotalSeconds(seconds), compare);
}

ConditionPtr ConditionFactory::Wrapped(std::function<bool()> function) {
    // An empty function is accepted and gives a condition that is never satisfied.
    return std::make_shared<WrappedCondition>(std::move(function));
}

}  // namespace Lumetta::Conditions
