/*
 * Runs the attention loop as a coroutine that advances by frame time. Each round swells the
 * button, sweeps the shine by its fill amount and then pauses. A stopped routine leaves scale and
 * shine wherever they were, which is why Reset exists beside it.
 */
#include "game/skins/AppealRoutine.h"

#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Vector3.h"

namespace Appeal {

namespace {

// 0 → 1 → 0: the swell ends where it began.
engine::AnimationCurve Pulse() { return engine::AnimationCurve({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}}); }

}  // namespace

engine::Routine Play(engine::Ref<Tavrin::UIParts> button, engine::Ref<Tavrin::ImageParts> shine, AppealStyle style) {
    // Locals at the top and no early return: GCC 12 mishandles block
    // locals and returns across suspensions.
    const engine::AnimationCurve pulse = Pulse();
    float elapsed = 0.0f;
    float rate = 0.0f;
    if (style.firstWait > 0.0f) co_await engine::Seconds{style.firstWait};
    else co_await engine::NextFrame{};
    // Tested between rounds, so a round that has begun is not cut short by this check.
    while (button && button->gameObject()->activeInHierarchy()) {
        for (elapsed = 0.0f, rate = 0.0f; button && rate < 1.0f;) {
            elapsed += engine::Time::deltaTime();
            // A peak time of 0 gives rate 1 at once: a single pass at scale 1, with no division by
            // zero.
            rate = style.peakTime > 0.0f ? engine::Mathf::Clamp01(elapsed / style.peakTime) : 1.0f;
            // With peakScale 1.15 and peakTime 0.6, 0.3 seconds give rate 0.5, pulse 1 and scale
            // 1.15. The clamped last pass has rate 1 and pulse 0, so the scale ends at exactly 1.
            const float s = 1.0f + (style.peakScale - 1.0f) * pulse.Evaluate(rate);
            button->transform()->SetLocalScale({s, s, 1.0f});
            co_await engine::NextFrame{};
        }
        if (shine) {
            shine->ChangeSize(style.shineSize);
            shine->Show();
        }
        // The sweep takes its time even without a shine, so the rhythm of the rounds stays the
        // same.
        for (elapsed = 0.0f, rate = 0.0f; rate < 1.0f;) {
            elapsed += engine::Time::deltaTime();
            rate = style.shineTime > 0.0f ? engine::Mathf::Clamp01(elapsed / style.shineTime) : 1.0f;
            if (shine) shine->UpdateFillAmount(rate);
            co_await engine::NextFrame{};
        }
        if (shine) shine->Hide();
        co_await engine::Seconds{style.pause};
    }
}

void Reset(Tavrin::UIParts* button, Tavrin::ImageParts* shine) {
    if (button) button->transform()->SetLocalScale(engine::Vector3::one);
    if (shine) {
        shine->UpdateFillAmount(0.0f);
        shine->Hide();
    }
}

}  // namespace Appeal
