#pragma once
// The push button of a switch: each press sinks it one unit over 0.5 s.

#include "game/gimmicks/BaseSwitcher.h"

class SwitchButton : public BaseSwitcher {
public:
    void PlayAnimation() override;
};
