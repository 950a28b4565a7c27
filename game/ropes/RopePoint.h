#pragma once
// One link of a rope: its place in the rope when it was made (0 at the hook).
// The cutter and the split find links by this id.

#include "engine/core/Component.h"

class RopePoint : public engine::Behaviour {
public:
    RopePoint() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;

    int MyId() const { return pointId; }
    void Init(int id) { pointId = id; }

    int pointId = 0;
};
