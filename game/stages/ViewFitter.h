#pragma once
// Widens the camera's view on tall screens (heights of exactly 1792 pixels or
// above 2208, except the 2048 x 2732 tablet), so the stage still fits.

#include <cstdint>

#include "engine/core/Component.h"

class ViewFitter : public engine::Behaviour {
public:
    ViewFitter() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    // The field of view for a screen of that size.
    static float FittedFieldOfView(float fieldOfView, int width, int height, int32_t addFieldOfView);

    // Designer-set.
    int32_t addFieldOfView = 12;
};
