#pragma once
// The rig that carries the view from stage to stage: stages of a level stand
// `distance` apart along the world's right axis, and each slide moves the rig
// onto the next one along its movement curve.

#include <cstdint>
#include <functional>

#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "framework/world/MapObject.h"

class StageSlider : public Tavrin::MapObject {
public:
    // The completion is announced this far into a slide, before the rig has
    // quite settled.
    static constexpr float FinishRate = 0.85f;

    void UpdateStageDistance(int32_t d) { distance = d; }

    // The rig's position plus distance along the world's right axis.
    engine::Vector3 GetNextStagePos() const;
    // Where the stage last slid to stands (the origin before any slide).
    engine::Vector3 GetCurrentStagePos() const { return currentPos; }

    // Moves the rig onto target over duration; onFinish runs after
    // duration × FinishRate.
    void SlideToNextStage(engine::Transform* target, float duration, std::function<void()> onFinish);

    int32_t Distance() const { return distance; }
    int32_t Count() const { return count; }

private:
    engine::Routine FinishAfter(float seconds, std::function<void()> onFinish);

    int32_t distance = 0;
    int32_t count = 0;
    engine::Vector3 currentPos;
};
