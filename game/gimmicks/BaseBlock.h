#pragma once
// A floor or block: it joins the collision layer "Block", which the landing
// rays look for, and takes the block colour of the stage being built.

#include "framework/world/MapObject.h"

class BaseBlock : public Tavrin::MapObject {
public:
    BaseBlock() { SetFrameHooks(0); }

    void Start() override;
    void Init();
};
