/*
 * Combines conditions with a logical "or", asking the members anew on each call and keeping no
 * result.
 */
#include "services/ads/AnyCondition.h"

#include <algorithm>

#include "services/ads/CompositeText.h"

namespace Lumetta::Conditions {

// Nulls are removed at construction because IsSatisfied calls through each pointer without a test.
AnyCondition::AnyCondition(std::vector<ConditionPtr> conditions) : conditions_(std::move(conditions)) {
    std::erase(conditions_, nullptr);
}

std::string AnyCondition::ToString() const { return CompositeText("AnyCondition", conditions_); }

bool AnyCondition::IsSatisfied() const {
    return std::any_of(conditions_.begin(), conditions_.end(), [](const ConditionPtr& c) { return c->IsSatisfied(); });
}

}  // namespace Lumetta::Conditions
