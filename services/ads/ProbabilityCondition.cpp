/*
 * Turns a rate into a yes-or-no draw, made afresh on each IsSatisfied() call.
 */
#include "services/ads/ProbabilityCondition.h"

#include <cmath>
#include <sstream>

#include "engine/core/Random.h"

namespace Lumetta::Conditions {

// NaN is tested first because it fails both range comparisons and would pass through unclamped;
// 1.7 becomes 1.
ProbabilityCondition::ProbabilityCondition(float rate)
    : rate_(std::isnan(rate) ? 0.0f : (rate < 0.0f ? 0.0f : (rate > 1.0f ? 1.0f : rate))) {}

std::string ProbabilityCondition::ToString() const {
    std::ostringstream text;
    text << "[ProbabilityCondition" << rate_ << "]";
    return text.str();
}

bool ProbabilityCondition::IsSatisfied() const {
    if (rate_ <= 0.0f) return false;
    return engine::Random::value() <= rate_;
}

}  // namespace Lumetta::Conditions
