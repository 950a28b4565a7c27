#pragma once
// Marks a ball skin model: the frame-out volumes recognise balls by it.

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

class BallModel : public engine::Behaviour {
public:
    BallModel() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;

    // The model's local scale := baseScale x radius.
    void UpdateSize(float radius, const engine::Vector3& baseScale = engine::Vector3::one);
    // Untagged: the frame-out volumes no longer see it.
    void IgnoreFrameOut();

    bool needReSize = true;
};
