#pragma once
// The rope of an air zone: it catches a moving body without stopping it, and
// its first link turns freely about the hook.

#include "game/ropes/Rope3D.h"

class AirRope : public Rope3D {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Hang() override;

    bool addStopJudgement = false;
};
