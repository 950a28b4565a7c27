#pragma once
// Satisfied when some member is (so an empty list is not); members are read
// in order and reading stops at the first that is.

#include <vector>

#include "services/ads/Condition.h"

namespace Lumetta::Conditions {

class AnyCondition final : public Condition {
public:
    // Missing members are dropped.
    explicit AnyCondition(std::vector<ConditionPtr> conditions);

    const std::vector<ConditionPtr>& conditions() const { return conditions_; }
    // "[AnyCondition(a,b)]".
    std::string ToString() const override;
    bool IsSatisfied() const override;

private:
    std::vector<ConditionPtr> conditions_;
};

}  // namespace Lumetta::Conditions
