#pragma once
// A glow behind a prize that turns about the view axis while it is shown.

#include <cstdint>

#include "framework/ui/ImageParts.h"

namespace Tavrin::ChestRoom {

class BackGlow : public ImageParts {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Update() override;

    void Show() override;
    void Hide() override;
    void ChangeRollSpeed(int32_t newSpeed) { speed = newSpeed; }
    // Stops or restarts the turn and leaves the picture as it is.
    void SetRolling(bool rolling) { isShow = rolling; }

    bool IsShow() const { return isShow; }

    // Degrees per second, counter-clockwise as the camera sees it.
    int32_t speed = 0;

private:
    bool isShow = true;
};

}  // namespace Tavrin::ChestRoom
