#pragma once
// The flat (2D physics) pin: its model's collider is a trigger, and a body
// passing through it throws the pin once and counts it for the stage in play.
// Tag "CollideObj" hits at 0.8 of full strength, "StageObject" at full.

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/stages/BaseTarget.h"

class Target2d : public BaseTarget {
public:
    Target2d() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // rate: the power rate of the hit (0.8 or 1).
    void OnCollide(engine::Transform* other, float rate) override;

    // Designer-set.
    engine::Ref<engine::Transform> modelTrans;
};
