#pragma once
// The model a balloon carries (a one-off copy of the Balloon object kind).
// It takes the balloon colour of the stage being built; wind zones also
// recognise balloons by it, on the parent of the collider they meet.

#include "engine/core/Component.h"

class BalloonModel : public engine::Behaviour {
public:
    BalloonModel() { SetFrameHooks(0); }
    void Start() override;
};
