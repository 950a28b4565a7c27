#pragma once
// An achievement bought with virtual coins: `value` coins of the kind
// `coinKey` unlock the item `itemName`.

#include <string>

#include "services/app/AchievementBase.h"

namespace Lumetta {

class PayCoinAchievement : public AchievementBase {
public:
    std::string itemName;
    std::string coinKey = "VirtualCoin";

    void Fields(engine::FieldVisitor& v) override {
        AchievementBase::Fields(v);
        v("itemName", itemName);
        v("coinKey", coinKey);
    }

    int32_t Price() const { return value; }
    std::string GetRatioText() override { return std::to_string(value); }
};

}  // namespace Lumetta
