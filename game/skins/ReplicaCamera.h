#pragma once
// The camera that draws the garage's skin models (layer "UIObj") over the
// UI. UI objects stand in screen pixels, so the camera keeps an orthographic
// view of exactly the screen: one world unit is one pixel.

#include "engine/core/Component.h"

class ReplicaCamera : public engine::Behaviour {
public:
    // Far enough in front of the UI plane for the largest model.
    static constexpr float kDistance = 1000.0f;

    void Awake() override;
    void LateUpdate() override;

private:
    void Fit();
};
