/*
 * Negates a held condition, putting a satisfied one in place of null so later calls need no null
 * check.
 */
#include "services/ads/NotCondition.h"

namespace Lumetta::Conditions {

NotCondition::NotCondition(ConditionPtr condition)
    : condition_(condition ? std::move(condition) : std::make_shared<SatisfiedCondition>()) {}

std::string NotCondition::ToString() const { return "[NotCondition" + condition_->ToString() + "]"; }

}  // namespace Lumetta::Conditions
