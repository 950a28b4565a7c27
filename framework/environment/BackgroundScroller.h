#pragma once
// A dotted backdrop whose texture drifts left while it is active.

#include "framework/ui/RawImageParts.h"

class BackgroundScroller : public Tavrin::RawImageParts {
public:
    // Texture units per second, on unscaled time.
    static constexpr float kSpeed = 3.0f;

    void Activate() override;

private:
    engine::Routine LoopDotLine();

    engine::RoutineHandle loopDotLineCor;
};
