#pragma once
// The hook model at the top of a rope, in the hook colour of the stage being
// built.

#include "framework/world/MapObject.h"

class BaseHook : public Tavrin::MapObject {
public:
    BaseHook() { SetFrameHooks(0); }

    void Start() override { OnUpdateMat(); }
    virtual void OnUpdateMat();
};
