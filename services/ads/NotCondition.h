#pragma once
// The opposite of its member; without a member it stands over a satisfied
// condition, so it is never satisfied.

#include "services/ads/Condition.h"

namespace Lumetta::Conditions {

class NotCondition final : public Condition {
public:
    explicit NotCondition(ConditionPtr condition);

    const ConditionPtr& condition() const { return condition_; }
    // "[NotCondition" + the member's text + "]".
    std::string ToString() const override;
    bool IsSatisfied() const override { return !condition_->IsSatisfied(); }

private:
    ConditionPtr condition_;
};

}  // namespace Lumetta::Conditions
