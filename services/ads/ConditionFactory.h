/*
 * Declares static functions that each return a ConditionPtr, so the result of one call can be
 * passed straight to All, Any or Not to build a tree. Nothing is evaluated while building;
 * conditions are measured later, when IsSatisfied is called.
 */
#pragma once
// Builds display conditions for the ad placements.
//
//   SetConditionToShow("StageClear",
//       ConditionFactory::All({ConditionFactory::IntervalFromInstall(45, GreaterThanOrEqualTo),
//                              ConditionFactory::PlayCountFromLastInterstitialAd(5, GreaterThanOrEqualTo)}));

#include <cstdint>
#include <functional>
#include <vector>

#include "services/ads/Condition.h"
#include "services/app/Calculator.h"
#include "services/app/ConfigTimeSpan.h"

namespace Lumetta::Conditions {

class ConditionFactory {
public:
    using CompareOperation = Calculator::CompareOperation;
    // Used when a call leaves the comparison out. A rule of the "at least" kind, such as both
    // leaves in the example above, has to name GreaterThanOrEqualTo itself.
    static constexpr CompareOperation DefaultCompare = CompareOperation::LessThanOrEqualTo;

    static ConditionPtr Satisfied();
    static ConditionPtr NonSatisfied();
    // A condition passed in may also be used in other trees, since the pointers are shared and the
    // conditions are const.
    static ConditionPtr All(std::vector<ConditionPtr> conditions);
    static ConditionPtr Any(std::vector<ConditionPtr> conditions);
    static ConditionPtr Not(ConditionPtr condition);
    static ConditionPtr Probability(float rate);

    static ConditionPtr PlayCountFromInstall(int32_t count, CompareOperation compare = DefaultCompare);
    static ConditionPtr PlayCountFromOpen(int32_t count, CompareOperation compare = DefaultCompare);
    static ConditionPtr PlayCountFromLastInterstitialAd(int32_t count, CompareOperation compare = DefaultCompare);

    // These take the span as a ConfigTimeSpan; a plain number such as the 45 in the example above
    // goes to the overloads in seconds below.
    static ConditionPtr IntervalFromInstall(ConfigTimeSpan span, CompareOperation compare = DefaultCompare);
    static ConditionPtr IntervalFromOpen(ConfigTimeSpan span, CompareOperation compare = DefaultCompare);
    static ConditionPtr IntervalFromLastInterstitialAd(ConfigTimeSpan span, CompareOperation compare = DefaultCompare);
    static ConditionPtr IntervalFromLastRewardAdSuccess(ConfigTimeSpan span, CompareOperation compare = DefaultCompare);
    // The same with a span in seconds.
    static ConditionPtr IntervalFromInstall(float seconds, CompareOperation compare = DefaultCompare);
    static ConditionPtr IntervalFromOpen(float seconds, CompareOperation compare = DefaultCompare);
    static ConditionPtr IntervalFromLastInterstitialAd(float seconds, CompareOperation compare = DefaultCompare);
    static ConditionPtr IntervalFromLastRewardAdSuccess(float seconds, CompareOperation compare = DefaultCompare);

    // The function is kept and called again at each evaluation, so whatever it captures must live
    // as long as the condition.
    static ConditionPtr Wrapped(std::function<bool()> function);
};

}  // namespace Lumetta::Conditions
