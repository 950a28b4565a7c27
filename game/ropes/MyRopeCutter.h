#pragma once
// The older segment cutter for flat ropes: while the finger moves, the
// segment it drew over the last two frames is tested against the ropes'
// outline colliders, and a rope it crosses is split there.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/render/TrailRenderer.h"

class MyRopeCutter : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    // Splits every rope whose outline the segment touches; false when none.
    static bool CutAlong(const engine::Vector2& start, const engine::Vector2& end);

    float distanceFromCam = 9.0f;

private:
    engine::Ref<engine::TrailRenderer> trail;
    engine::Vector2 preprevPos, prevPos, currentPos;
};
