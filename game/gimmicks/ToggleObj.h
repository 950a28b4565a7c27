#pragma once
// A hanging block with a hinge of its own: while ropes hold it, it slides in
// x and y only; when the last rope goes, its hinge lets go of what it was
// tied to and holds it to a fixed point in space. isFix locks it completely.

#include "engine/core/Ref.h"
#include "engine/physics/HingeJoint.h"
#include "game/ropes/HangTarget3D.h"

class ToggleObj : public HangTarget3D {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void ReleasedAll() override;

    void InitState();

    // Designer-set.
    bool isFix = false;
    engine::Ref<engine::HingeJoint> myHingeJoint;
};
