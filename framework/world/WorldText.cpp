/*
 * Sets the words, size and colour of a text mesh found in Awake; when there is no mesh the setters
 * do nothing. Timed colour changes all pass through StartColor, whose routine calls the immediate
 * ChangeColor at each step.
 */
#include "framework/world/WorldText.h"

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "framework/math/TimedChange.h"

namespace Tavrin {

using engine::Color;

void WorldText::Fields(engine::FieldVisitor& v) {
    MapObject::Fields(v);
    v("colorCurve", colorCurve);
}

void WorldText::Awake() {
    MapObject::Awake();
    textMesh.Reset(GetComponent<engine::TextMesh>());
}

void WorldText::UpdateText(const std::string& words) {
    if (textMesh) textMesh->SetText(words);
}

void WorldText::UpdateFontSize(int size) {
    if (textMesh) textMesh->fontSize = size;
}

// White stands in for a missing mesh, so a timed change can still run and call its completion with
// nothing drawn.
Color WorldText::MyColor() const { return textMesh ? textMesh->color : Color::white; }

// Timed changes use this as their step, so it leaves colorCor alone: stopping the routine here
// would end the change that is calling it.
void WorldText::ChangeColor(const Color& color) {
    if (textMesh) textMesh->color = color;
}

void WorldText::StartColor(const Color& start, const Color& target, float duration,
                           const engine::AnimationCurve* ownCurve, Action onFinish) {
    startColor = start;
    endColor = target;
    // Both routines would read the same startColor and endColor, so the earlier one has to stop
    // before another starts.
    StopRoutine(colorCor);
    auto apply = [this](float value) { ChangeColor(Color::Lerp(startColor, endColor, value)); };
    duration = ChangeDuration(duration);
    colorCor = ownCurve ? StartRoutine(TimedChangeOwnCurve(duration, *ownCurve, apply, std::move(onFinish)))
                        : StartRoutine(TimedChange(duration, &colorCurve, apply, std::move(onFinish)));
}

void WorldText::ChangeColor(const Color& target, float duration, Action onFinish) {
    // Reading the current colour first lets a change that interrupts another continue from the
    // blend on screen, without a jump back.
    StartColor(MyColor(), target, duration, nullptr, std::move(onFinish));
}

void WorldText::ChangeColor(const Color& start, const Color& target, float duration, Action onFinish) {
    StartColor(start, target, duration, nullptr, std::move(onFinish));
}

void WorldText::ChangeColor(const engine::AnimationCurve& curve, const Color& target, float duration,
                            Action onFinish) {
    StartColor(MyColor(), target, duration, &curve, std::move(onFinish));
}

}  // namespace Tavrin
