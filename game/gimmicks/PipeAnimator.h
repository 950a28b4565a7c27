#pragma once
// The animation of a warp pipe: named triggers start a short clip. "OnPush"
// (a body shoots out of the pipe) swells the pipe's mouth and lets it settle.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"

class PipeAnimator : public engine::Behaviour {
public:
    static constexpr std::string_view PushTrigger = "OnPush";

    PipeAnimator() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    // Unknown names do nothing; a trigger that arrives mid-clip restarts it.
    void SetTrigger(std::string_view name);
    int PushCount() const { return pushCount_; }

    // Designer-set: the swell at the clip's peak and the clip's length.
    engine::Vector3 pushScale = {1.25f, 0.8f, 1.25f};
    float pushDuration = 0.3f;

private:
    engine::Routine Swell();

    engine::Vector3 restScale_ = engine::Vector3::one;
    engine::RoutineHandle clip_;
    int pushCount_ = 0;
};
