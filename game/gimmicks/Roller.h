#pragma once
// A bar that turns clockwise (as the camera sees it) about its own z axis,
// rollSpeed degrees per second.

#include "engine/core/Component.h"

class Roller : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Update() override;

    void Roll(float dt);

    int32_t rollSpeed = 10;
};
