#pragma once
// Something a switch acts on.

#include "framework/world/MapObject.h"

class BaseSwitchTarget : public Tavrin::MapObject {
public:
    BaseSwitchTarget() { SetFrameHooks(0); }

    void Action() { PlayAnimation(); }
    virtual void PlayAnimation() {}
};
