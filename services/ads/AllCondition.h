#pragma once
// Satisfied when every member is (so an empty list is); members are read in
// order and reading stops at the first that is not.

#include <vector>

#include "services/ads/Condition.h"

namespace Lumetta::Conditions {

class AllCondition final : public Condition {
public:
    // Missing members are dropped.
    explicit AllCondition(std::vector<ConditionPtr> conditions);

    const std::vector<ConditionPtr>& conditions() const { return conditions_; }
    // "[AllCondition(a,b)]".
    std::string ToString() const override;
    bool IsSatisfied() const override;

private:
    std::vector<ConditionPtr> conditions_;
};

}  // namespace Lumetta::Conditions
