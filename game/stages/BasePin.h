#pragma once
// The ordinary pin: its model shows the current pin skin.

#include <cstdint>

#include "game/stages/Target3d.h"

class BasePin : public Target3d {
public:
    void Start() override;
    void UpdateModel();
};

// Pays 30 coins when knocked and takes them back when the stage is retried.
class CrownPin : public BasePin {
public:
    static constexpr int32_t earnCoinAmount = 30;

    void OnKnock() override;
    void OnRetry() override;
};

// Pays 4 coins and sparkles; keeps its own gold model.
class GoldPin : public Target3d {
public:
    static constexpr int32_t earnCoinAmount = 4;

    void Start() override;
    void OnKnock() override;
};
