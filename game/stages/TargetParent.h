#pragma once
// Holds a stage's targets. From its start until Stop, every 0.5 s it counts
// the standing targets that lie down (up axis within about 84 degrees of
// horizontal or beyond) or have fallen below the world's floor.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/stages/BaseTarget.h"

class TargetParent : public engine::Behaviour {
public:
    static constexpr float JudgeInterval = 0.5f;
    // Below this dot product of the target's up and the world's up it lies down.
    static constexpr float LyingDownDot = 0.1f;
    static constexpr float FrameOutHeight = -40.0f;

    TargetParent() { SetFrameHooks(0); }

    void Start() override;

    // Every target below, inactive ones included, in hierarchy order; filled
    // on first use.
    const std::vector<engine::Ref<BaseTarget>>& TargetList();

    // Stops judging; on a retry every target hears OnRetry first.
    void Stop(bool isRetry);
    // Stop was called: the stage is cleared, replaced or retried.
    bool IsStopped() const { return isStopped_; }
    // Next frame: every inactive target is activated and counts as standing.
    void Refresh();

    // One judge pass (the routine runs it every interval).
    void Judge();

private:
    engine::Routine JudgeRoutine();
    engine::Routine RefreshRoutine();

    std::vector<engine::Ref<BaseTarget>> targetList;
    bool hasList_ = false;
    bool isStopped_ = false;
    engine::RoutineHandle judgeCor;
};
