#pragma once
// Leaves that compare a number of games played with a threshold; the measured
// number is the left operand ("at least 5 games" is GreaterThanOrEqualTo 5).
// A game is a stage that ended, failed or cleared.

#include <cstdint>

#include "services/ads/Condition.h"
#include "services/app/Calculator.h"

namespace Lumetta::Conditions {

class CountCondition : public Condition {
public:
    using CompareOperation = Calculator::CompareOperation;

    int32_t count() const { return count_; }
    CompareOperation compare() const { return compare_; }

    // "[CountCondition>=7]".
    std::string ToString() const override;
    bool IsSatisfied() const override;
    virtual int32_t Measure() const = 0;

protected:
    CountCondition(int32_t count, CompareOperation compare) : count_(count), compare_(compare) {}

private:
    int32_t count_;
    CompareOperation compare_;
};

// Games since install (the user record's total, kept across launches).
class PlayCountFromInstallCondition final : public CountCondition {
public:
    explicit PlayCountFromInstallCondition(int32_t count, CompareOperation compare = CompareOperation::LessThanOrEqualTo)
        : CountCondition(count, compare) {}
    int32_t Measure() const override;
};

// Games since this launch.
class PlayCountFromOpenCondition final : public CountCondition {
public:
    explicit PlayCountFromOpenCondition(int32_t count, CompareOperation compare = CompareOperation::LessThanOrEqualTo)
        : CountCondition(count, compare) {}
    int32_t Measure() const override;
};

// Games since the last interstitial of this run closed; before the first
// one, every game since install.
class PlayCountFromLastInterstitialAdCondition final : public CountCondition {
public:
    explicit PlayCountFromLastInterstitialAdCondition(int32_t count,
                                                      CompareOperation compare = CompareOperation::LessThanOrEqualTo)
        : CountCondition(count, compare) {}
    int32_t Measure() const override;
};

}  // namespace Lumetta::Conditions
