#pragma once
// A trigger volume under a wooden box that breaks the box when a ball passes
// through it steeply: at more than about 37 degrees to the volume's right
// axis (|direction x right|.z above 0.6).

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

class WoodenBox;

class WoodenBoxArea : public engine::Behaviour {
public:
    static constexpr float BreakCross = 0.6f;

    WoodenBoxArea() { SetFrameHooks(0); }

    void OnTriggerEnter(engine::Collider& other) override;

    // oppDirection: the entering body's direction of travel, unit length.
    bool CanBreak(const engine::Vector3& oppDirection) const;
    // Breaks the box when target, one frame later, is seen to have come
    // from a steep enough side.
    engine::Routine CheckIsBreak(engine::Transform* target);
    void Stop();

    engine::RoutineHandle checkCor;

private:
    void BreakBox();
};
