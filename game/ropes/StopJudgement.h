#pragma once
// Watches a judged body every frame and reports once, to the stage in play,
// that it has come to rest: standing on a block (two rays down hit) and
// slower than 1.5, or, in a bonus stage, moved less than 0.025 since the last
// such test. A free body (not hanging, not kinematic) that has stayed slower than 1.5 for
// RestReportTime is reported too, landed or not: a ball resting on a box, a
// heap of pins, a spring or an edge would otherwise leave the player with
// no retry. After its report the judgement removes itself and clears the
// body's flag.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"

namespace engine {
class Rigidbody;
}
class HangTarget3D;

class StopJudgement : public engine::Behaviour {
public:
    static constexpr float StopSpeed = 1.5f;
    static constexpr float StopDistance = 0.025f;
    // Seconds of rest, off the rope and below StopSpeed, that count as stopped.
    static constexpr float RestReportTime = 2.0f;

    StopJudgement() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;

    // Starts judging; radius is the body's size measure (half of it is used).
    void Act(float bodyRadius);
    void Delete();

    // Puts a judgement on the body (once) and starts it.
    static StopJudgement* AttachTo(HangTarget3D& body);
    // Removes the body's judgement without a report.
    static void DetachFrom(HangTarget3D& body);
    // Whether a judgement that has not reported watches the body.
    static bool IsWatching(const HangTarget3D& body);

    // One test of the landed body: stopped or not.
    static bool IsStopped(bool landed, float speed, bool isBonusStage, float moved);
    // Rest time after one more frame of `dt`: it grows while the body is
    // free (not held by a rope or kinematic) and slower than StopSpeed, and
    // starts again otherwise.
    static float NextRestTime(float rest, bool held, float speed, float dt);

    // The stage layer answers these: whether the stage in play is a bonus
    // stage, and who hears that a judged body has stopped. Unset: not a
    // bonus stage, nobody hears.
    struct StageLink {
        std::function<bool()> isBonusStage;
        std::function<void()> onStopped;
    };
    static void SetStageLink(StageLink link);

    float radius = 1.8f;

private:
    engine::Routine Judge();

    engine::Ref<engine::Rigidbody> myRb;
    bool deleted_ = false;
};
