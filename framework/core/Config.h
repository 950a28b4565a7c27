#pragma once
// The sound and vibration switches. Both start off; the settings icons fill
// them from the saved "SE" and "Vibration" values.

#include "framework/core/SingletonComponent.h"

namespace Tavrin {

class Config : public SingletonComponent<Config> {
public:
    void Awake() override;

    bool CanPlaySound() const { return canPlaySound_; }
    void SetCanPlaySound(bool value) { canPlaySound_ = value; }
    bool CanPlayVibration() const { return canPlayVibration_; }
    void SetCanPlayVibration(bool value) { canPlayVibration_ = value; }

private:
    bool canPlaySound_ = false;
    bool canPlayVibration_ = false;
};

}  // namespace Tavrin
