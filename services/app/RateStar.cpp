/*
 * Switches one star between its lit and unlit look and forwards pointer events to its listeners
 * without changing its own state on a touch. TurnOn and TurnOff repaint through Paint, and
 * lighting an unlit star also runs Pop, which scales the transform frame by frame. The handle pop_
 * lets a later call stop a running pop.
 */
#include "services/app/RateStar.h"

#include <algorithm>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Lumetta {

void RateStar::Fields(engine::FieldVisitor& v) {
    v("index", index);
    v("onSprite", onSprite);
    v("onColor", onColor);
    v("offSprite", offSprite);
    v("offColor", offColor);
    v("image", image);
}

void RateStar::Awake() {
    if (!image.get()) image.Reset(gameObject()->GetComponent<engine::Image>());
}

float RateStar::PopScaleAt(float t) {
    const float clamped = std::clamp(t, 0.0f, PopDuration);
    // The factor 2 is 1 / PopDuration, so k runs from 1 to 0 and the two must change together. At
    // t = 0.25, k is 0.5 and the scale 1.025.
    const float k = 1.0f - 2.0f * clamped;
    return 1.0f + PopScale * k * k;
}

void RateStar::Paint(engine::Sprite* sprite, const engine::Color& color) {
    engine::Image* picture = image.get();
    if (!picture) return;
    if (sprite) picture->SetSprite(sprite);
    picture->SetColor(color);
}

void RateStar::TurnOn(bool animate) {
    const bool wasOff = !isOn_;
    isOn_ = true;
    Paint(onSprite.get(), onColor);
    if (wasOff && animate && gameObject()->activeInHierarchy()) {
        StopRoutine(pop_);
        pop_ = StartRoutine(Pop());
    }
}

void RateStar::TurnOff() {
    isOn_ = false;
    StopRoutine(pop_);
    // A pop stopped midway leaves the star enlarged, so the scale is put back here.
    transform()->SetLocalScale(engine::Vector3::one);
    Paint(offSprite.get(), offColor);
}

engine::Routine RateStar::Pop() {
    // Unscaled: the dialog may open while the game's time is slowed.
    for (float t = 0.0f; t < PopDuration; t += engine::Time::unscaledDeltaTime()) {
        const float s = PopScaleAt(t);
        transform()->SetLocalScale({s, s, 1.0f});
        co_await engine::NextFrame{};
    }
    // The last scale set in the loop is still slightly above 1.
    transform()->SetLocalScale(engine::Vector3::one);
}

void RateStar::OnPointerDown(engine::PointerEventData&) { onPointerDown.Invoke(index); }
void RateStar::OnPointerEnter(engine::PointerEventData&) { onPointerEnter.Invoke(index); }
void RateStar::OnPointerExit(engine::PointerEventData&) { onPointerExit.Invoke(index); }
void RateStar::OnPointerUp(engine::PointerEventData&) { onPointerUp.Invoke(index); }

}  // namespace Lumetta
