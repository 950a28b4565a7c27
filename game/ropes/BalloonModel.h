#pragma once
// Marks the model a balloon carries; wind zones recognise balloons by it.

#include "engine/core/Component.h"

class BalloonModel : public engine::Behaviour {
public:
    BalloonModel() { SetFrameHooks(0); }
    void Start() override;
};
