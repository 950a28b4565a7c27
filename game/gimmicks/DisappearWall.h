#pragma once
// A wall that vanishes when its switch fires, for the rest of the stage.

#include "game/gimmicks/BaseSwitchTarget.h"

class DisappearWall : public BaseSwitchTarget {
public:
    void PlayAnimation() override;
};
