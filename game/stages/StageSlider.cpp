/*
 * Slides the rig onto a target stage, whose position becomes the current one as soon as the slide
 * starts.
 */
#include "game/stages/StageSlider.h"

#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

engine::Vector3 StageSlider::GetNextStagePos() const {
    return MyWorldPos() + engine::Vector3::right * static_cast<float>(distance);
}

void StageSlider::SlideToNextStage(engine::Transform* target, float duration, std::function<void()> onFinish) {
    if (!target) return;
    currentPos = target->position();
    MoveWorldPos(currentPos, duration);
    ++count;
    // A slide of 2 s calls onFinish after 1.7 s, while the rig is still moving.
    StartRoutine(FinishAfter(duration * FinishRate, std::move(onFinish)));
}

engine::Routine StageSlider::FinishAfter(float seconds, std::function<void()> onFinish) {
    co_await engine::Seconds{seconds};
    if (onFinish) onFinish();
}
