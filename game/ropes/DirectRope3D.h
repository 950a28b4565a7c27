#pragma once
// A rope that builds itself when it starts; keep it out of the stage's rope
// group, which would build it a second time.

#include "game/ropes/Rope3D.h"

class DirectRope3D : public Rope3D {
public:
    void Start() override { CreateNode(); }
};
