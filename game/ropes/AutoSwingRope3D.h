#pragma once
// A rope whose endless swing uses its own power.

#include "game/ropes/Rope3D.h"

class AutoSwingRope3D : public Rope3D {
public:
    void Fields(engine::FieldVisitor& v) override;

    int32_t swingPower = 65;

protected:
    void OnSwingDriverAdded(LastRopePoint& driver) override;
};
