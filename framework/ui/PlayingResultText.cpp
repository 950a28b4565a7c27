/*
 * Shows a gained amount above the player as a rising, fading text. Display places it, works out
 * the end position and clear colour, and starts Run, which applies PlayEffect each frame. The end
 * switches the whole object off, and OnEnable resets the scale when it is used again.
 */
#include "framework/ui/PlayingResultText.h"

#include <string>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace Tavrin {

using engine::Color;
using engine::Vector3;

void PlayingResultText::Fields(engine::FieldVisitor& v) {
    TextParts::Fields(v);
    v("player", player);
    v("colorCurve", colorCurve);
}

void PlayingResultText::OnEnable() {
    TextParts::OnEnable();
    transform()->SetLocalScale(Vector3::one);
    if (!player)
        if (engine::GameObject* tagged = engine::GameObject::FindWithTag("Player")) player.Reset(tagged->transform());
}

void PlayingResultText::Display(int32_t value) {
    // Has to come before sPos is read, since the rise starts from wherever this puts the text.
    SetPos();
    Show();
    UpdateText("+" + std::to_string(value));
    StopRoutine(cor);
    eColor = Color{initColor.r, initColor.g, initColor.b, 0.0f};
    sPos = transform()->localPosition();
    ePos = sPos + Vector3{0.0f, kRise, 0.0f};
    cor = StartRoutine(Run());
}

void PlayingResultText::SetPos() {
    engine::Transform* target = player.get();
    engine::Camera* camera = engine::Camera::main();
    // Without a player or a camera the text stays where it is and rises from there.
    if (!target || !camera) return;
    // kAbovePlayer is added in world units before the projection, while kRise is added later to
    // the local position.
    transform()->SetPosition(camera->WorldToScreenPoint(target->position() + Vector3{0.0f, kAbovePlayer, 0.0f}));
}

void PlayingResultText::PlayEffect(const engine::AnimationCurve& curve, float rate) {
    ChangeTextColor(Color::Lerp(initColor, eColor, colorCurve.Evaluate(rate)));
    transform()->SetLocalPosition(Vector3::Lerp(sPos, ePos, curve.Evaluate(rate)));
}

engine::Routine PlayingResultText::Run() {
    float elapsed = 0.0f;
    for (;;) {
        elapsed += engine::Time::deltaTime();
        const float rate = engine::Mathf::Clamp01(elapsed / kDuration);
        PlayEffect(movementCurve, rate);
        // Waits before the end check, so the last step at rate 1 stays for a frame before the
        // object goes off.
        co_await engine::NextFrame{};
        if (rate >= 1.0f) break;
    }
    gameObject()->SetActive(false);
}

}  // namespace Tavrin
