/*
 * Plays the pipe's push clip as a routine that scales the transform away from its rest scale and
 * back. SetTrigger starts it, and the handle in clip_ keeps it to one clip at a time.
 */
#include "game/gimmicks/PipeAnimator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

using engine::Vector3;

void PipeAnimator::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("pushScale", pushScale);
    v("pushDuration", pushDuration);
}

void PipeAnimator::Awake() { restScale_ = transform()->localScale(); }

void PipeAnimator::SetTrigger(std::string_view name) {
    if (name != PushTrigger) return;
    // Pushes are counted even while the pipe is inactive and no clip can play.
    ++pushCount_;
    if (!gameObject()->activeInHierarchy()) return;
    // Two clips running together would both write the scale. The new one starts again from the
    // rest scale, not from the current swell.
    StopRoutine(clip_);
    clip_ = StartRoutine(Swell());
}

engine::Routine PipeAnimator::Swell() {
    // Keeps the division below valid for a zero or negative length.
    const float duration = pushDuration > 0.0f ? pushDuration : 0.001f;
    // The swell multiplies the rest scale: a pipe at (2, 2, 2) with the default pushScale peaks at
    // (2.5, 1.6, 2.5), halfway through the clip.
    const Vector3 peak = Vector3::Scale(restScale_, pushScale);
    for (float elapsed = 0.0f; elapsed < duration;) {
        elapsed += engine::Time::deltaTime();
        // Out to the peak and back in one half sine.
        const float w = std::sin(engine::Mathf::Clamp01(elapsed / duration) * engine::Mathf::PI);
        transform()->SetLocalScale(Vector3::Lerp(restScale_, peak, w));
        co_await engine::NextFrame{};
    }
    // The sine of a float pi is not exactly 0, so the rest scale is set outright to keep errors
    // from staying behind.
    transform()->SetLocalScale(restScale_);
}
