#pragma once
// Fits its rectangle's anchors into the screen's safe area (away from a notch
// or rounded corners), refitting when the screen or the safe area changes.

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace engine {

class SafeArea : public Behaviour {
public:
    SafeArea();
    // Fits now if the screen or safe area changed since the last fit.
    void Refresh();
    void Apply();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool remembered_ = false;
    Vector2 designMin_, designMax_;
    Rect lastArea_;
    int lastWidth_ = 0, lastHeight_ = 0;
};

}  // namespace engine
