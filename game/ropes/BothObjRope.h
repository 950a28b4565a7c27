#pragma once
// A rope that builds itself when it starts and moves its first and last links
// to the layer "TransparentToRope", so it can run past blocks near its ends.

#include "game/ropes/Rope3D.h"

class BothObjRope : public Rope3D {
public:
    void Start() override { PrepareRope(); }
    void PrepareRope();
};
