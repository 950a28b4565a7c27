#pragma once
// A lucky box waiting in a stage: a ball or a pin that touches it collects
// it for the level (which then ends in the box room). It is hidden from the
// start when the stage manager says so, and taken at most once.

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/effects/BaseEffect.h"
#include "game/gimmicks/PickupObj.h"

class LuckyBoxObj : public PickupObj {
public:
    static constexpr float SpinSpeed = 40.0f;  // degrees per second about world up
    static constexpr int GetParticleCount = 20;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Rise and turn, shrink away, then leave.
    void PlayEffect();

    // Designer-set.
    engine::Ref<engine::Transform> model;
    engine::Ref<Tavrin::BaseEffect> getEffect;
};
