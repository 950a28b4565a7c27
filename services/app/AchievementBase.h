#pragma once
// A designer-set achievement: a key, the parameter it watches, a text telling
// how to unlock it and a target value. Whether it is unlocked is run-time
// state, restored from the saved keys.

#include <cstdint>
#include <string>

#include "engine/core/Asset.h"

namespace Lumetta {

class AchievementBase : public engine::Asset {
public:
    std::string key;
    std::string paramName;
    std::string howToUnlockText;
    int32_t value = 0;
    bool isUnlocked = false;  // not saved with the asset

    void Fields(engine::FieldVisitor& v) override {
        engine::Asset::Fields(v);
        v("key", key);
        v("paramName", paramName);
        v("howToUnlockText", howToUnlockText);
        v("value", value);
    }

    virtual std::string GetKey(bool refresh = false);
    virtual std::string GetDescription();
    virtual bool IsUnlocked() const { return isUnlocked; }
    // Whether `current` (of the parameter `paramKey`) reaches the target.
    virtual bool IsCompleted(int64_t current, const std::string& paramKey);
    virtual std::string GetRatioText();
    virtual float GetRatio();
};

}  // namespace Lumetta
