#pragma once
// A small ball: smaller hit effects and no camera shake.

#include "game/ropes/Ball.h"

class MiniBall : public Ball {
public:
    void OnCollideToBlock(const engine::Collision& collision) override;
    void OnCollideToTarget(const engine::Collision& collision) override;
};
