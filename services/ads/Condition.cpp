/*
 * Supplies the plain fallback text for conditions that don't override ToString.
 */
#include "services/ads/Condition.h"

namespace Lumetta::Conditions {

std::string Condition::ToString() const { return "Condition"; }

}  // namespace Lumetta::Conditions
