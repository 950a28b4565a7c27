#pragma once
// Leaves that compare a time since something with a threshold span; the
// measured time is the left operand ("at least 45 s since install" is
// GreaterThanOrEqualTo 45 s).

#include <chrono>

#include "services/ads/Condition.h"
#include "services/app/Calculator.h"
#include "services/app/ConfigTimeSpan.h"

namespace Lumetta::Conditions {

class IntervalCondition : public Condition {
public:
    using CompareOperation = Calculator::CompareOperation;

    const ConfigTimeSpan& span() const { return span_; }
    CompareOperation compare() const { return compare_; }

    // "[IntervalCondition>=30Seconds]".
    std::string ToString() const override;
    // Compares Measure() with the span, both as time spans.
    bool IsSatisfied() const override;
    virtual std::chrono::milliseconds Measure() const = 0;

protected:
    IntervalCondition(ConfigTimeSpan span, CompareOperation compare) : span_(span), compare_(compare) {}

private:
    ConfigTimeSpan span_;
    CompareOperation compare_;
};

// Wall-clock time since the first launch ever.
class IntervalFromInstallCondition final : public IntervalCondition {
public:
    explicit IntervalFromInstallCondition(ConfigTimeSpan span = {},
                                          CompareOperation compare = CompareOperation::LessThanOrEqualTo)
        : IntervalCondition(span, compare) {}
    std::chrono::milliseconds Measure() const override;
};

// Game time since the app started: it follows the time scale, so slow motion
// stretches it. Compared in seconds.
class IntervalFromOpenCondition final : public IntervalCondition {
public:
    explicit IntervalFromOpenCondition(ConfigTimeSpan span = {},
                                       CompareOperation compare = CompareOperation::LessThanOrEqualTo)
        : IntervalCondition(span, compare) {}
    bool IsSatisfied() const override;
    std::chrono::milliseconds Measure() const override;
};

// Time since the last interstitial of this run closed; enormous before it.
class IntervalFromLastInterstitialAdCondition final : public IntervalCondition {
public:
    explicit IntervalFromLastInterstitialAdCondition(ConfigTimeSpan span = {},
                                                     CompareOperation compare = CompareOperation::LessThanOrEqualTo)
        : IntervalCondition(span, compare) {}
    std::chrono::milliseconds Measure() const override;
};

// Time since the last rewarded video of this run paid out; enormous before it.
class IntervalFromLastRewardAdSuccessCondition final : public IntervalCondition {
public:
    explicit IntervalFromLastRewardAdSuccessCondition(ConfigTimeSpan span = {},
                                                      CompareOperation compare = CompareOperation::LessThanOrEqualTo)
        : IntervalCondition(span, compare) {}
    std::chrono::milliseconds Measure() const override;
};

}  // namespace Lumetta::Conditions
