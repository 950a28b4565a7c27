#pragma once
// The designer-set list of promoted apps ("CrossPromotion/CrossPromotionAdSettings").

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/FieldVisitor.h"
#include "services/app/CrossPromotionAdSetting.h"

namespace Lumetta {

class CrossPromotionAdSettings : public engine::Asset {
public:
    std::vector<CrossPromotionAdSetting> settings;

    void Fields(engine::FieldVisitor& v) override { v("settings", settings); }
};

}  // namespace Lumetta
