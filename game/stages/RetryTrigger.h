#pragma once
// A trigger volume that brings up the retry button as soon as a judged body
// enters it (pits the ball cannot leave, bodies the frame-out cannot see).

#include "engine/core/Component.h"

class RetryTrigger : public engine::Behaviour {
public:
    RetryTrigger() { SetFrameHooks(0); }
    void OnTriggerEnter(engine::Collider& other) override;
};
