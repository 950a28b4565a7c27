#pragma once
// What a rewarded video pays: the network's label and amount.

#include <string>

namespace Lumetta::Ads {

struct AdReward {
    AdReward() = default;
    AdReward(std::string label, float amount) : Label(std::move(label)), Amount(amount) {}

    std::string Label;
    float Amount = 0.0f;
};

}  // namespace Lumetta::Ads
