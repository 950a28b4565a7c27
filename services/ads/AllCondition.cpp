/*
 * Combines conditions with a logical "and", asking the members anew on each call and keeping no
 * result.
 */
#include "services/ads/AllCondition.h"

#include <algorithm>

#include "services/ads/CompositeText.h"

namespace Lumetta::Conditions {

AllCondition::AllCondition(std::vector<ConditionPtr> conditions) : conditions_(std::move(conditions)) {
    // IsSatisfied calls through each pointer without a test, so nulls must go here.
    std::erase(conditions_, nullptr);
}

std::string AllCondition::ToString() const { return CompositeText("AllCondition", conditions_); }

bool AllCondition::IsSatisfied() const {
    return std::all_of(conditions_.begin(), conditions_.end(), [](const ConditionPtr& c) { return c->IsSatisfied(); });
}

}  // namespace Lumetta::Conditions
