#pragma once
// A chest key waiting in a stage: a ball or a pin that touches it collects
// it for the level. Hidden from the start when a key was already collected
// in this level; taken at most once.

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/effects/BaseEffect.h"
#include "game/gimmicks/PickupObj.h"

class ChestKeyObj : public PickupObj {
public:
    static constexpr float SpinSpeed = 50.0f;  // degrees per second about world up
    static constexpr int GetParticleCount = 17;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Rise and turn, shrink away, then leave.
    void PlayEffect();

    // Found at start: the first mesh renderer's object among the children.
    engine::Ref<engine::Transform> model;
    // Designer-set.
    engine::Ref<Tavrin::BaseEffect> effect;
    engine::Ref<Tavrin::BaseEffect> getEffect;
};
