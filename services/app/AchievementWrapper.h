#pragma once
// An achievement that shows another one under its own key and text: every
// question about progress goes to the wrapped achievement.

#include "engine/core/Ref.h"
#include "services/app/AchievementBase.h"

namespace Lumetta {

class AchievementWrapper : public AchievementBase {
public:
    engine::Ref<AchievementBase> achievement;

    void Fields(engine::FieldVisitor& v) override {
        AchievementBase::Fields(v);
        v("achievement", achievement);
    }

    bool IsCompleted(int64_t current, const std::string& paramKey) override {
        return achievement && achievement->IsCompleted(current, paramKey);
    }
    std::string GetRatioText() override { return achievement ? achievement->GetRatioText() : std::string(); }
    float GetRatio() override { return achievement ? achievement->GetRatio() : 0.0f; }
};

}  // namespace Lumetta
