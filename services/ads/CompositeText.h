#pragma once
// The text form shared by the combinators: "[Name(a,b,c)]".

#include <string>
#include <vector>

#include "services/ads/Condition.h"

namespace Lumetta::Conditions {

std::string CompositeText(const char* name, const std::vector<ConditionPtr>& members);

}  // namespace Lumetta::Conditions
