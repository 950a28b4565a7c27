#pragma once
// A bouncy block: it squashes sideways and stretches up when a stage body
// hits it; the rebound itself comes from its physics material.

#include "engine/core/Vector3.h"
#include "engine/physics/Collision.h"
#include "framework/world/MapObject.h"

class BounceBlock : public Tavrin::MapObject {
public:
    static constexpr float kSquashTime = 0.2f;
    static constexpr engine::Vector3 kSquash{-0.3f, 0.3f, 0.0f};

    BounceBlock() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // Designer-set.
    engine::Vector3 initScale;
};
