#pragma once
// A trigger volume around the play area: a ball (a collider tagged
// "StageObject" that carries a ball model) entering it has left the play
// area, and the stage in play hears of it every time.

#include "engine/core/Component.h"

class FrameOutJudgment : public engine::Behaviour {
public:
    FrameOutJudgment() { SetFrameHooks(0); }
    void OnTriggerEnter(engine::Collider& other) override;
};
