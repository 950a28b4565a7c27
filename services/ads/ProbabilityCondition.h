#pragma once
// Satisfied by chance: a uniform draw in 0..1 at most the rate.

#include "services/ads/Condition.h"

namespace Lumetta::Conditions {

class ProbabilityCondition final : public Condition {
public:
    // Clamped to 0..1; a rate that is not a number counts as 0.
    explicit ProbabilityCondition(float rate);

    float rate() const { return rate_; }
    // "[ProbabilityCondition0.25]".
    std::string ToString() const override;
    // Rate 0 never draws, so it is never satisfied.
    bool IsSatisfied() const override;

private:
    float rate_;
};

}  // namespace Lumetta::Conditions
