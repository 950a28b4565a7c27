/*
 * Plays a floating message: Display restarts the routine, which moves and recolours the text frame
 * by frame and then hides it. Position and colour follow separate curves over the same rate. Awake
 * stores the resting place in initPos, so it has to run before Display.
 */
#include "framework/ui/Message.h"

#include "engine/core/Color.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

namespace Tavrin {

using engine::Color;
using engine::Vector3;

void Message::Fields(engine::FieldVisitor& v) {
    TextParts::Fields(v);
    v("colorCurve", colorCurve);
}

void Message::Awake() {
    TextParts::Awake();
    initPos = transform()->localPosition();
}

void Message::Display(const std::string& words, float duration) {
    transform()->SetLocalPosition(initPos);
    Show();
    UpdateText(words);
    // An earlier run would go on moving the text and hide the new words at its own end.
    StopRoutine(cor);
    cor = StartRoutine(Run(duration));
}

engine::Routine Message::Run(float duration) {
    const Color clear{initColor.r, initColor.g, initColor.b, 0.0f};
    const Vector3 from = initPos - Vector3::up * 150.0f;
    float elapsed = 0.0f;
    for (;;) {
        elapsed += engine::Time::deltaTime();
        // A duration of 0 or less gives rate 1, which sets the end state at once and avoids
        // dividing by zero.
        const float rate = duration > 0.0f ? engine::Mathf::Clamp01(elapsed / duration) : 1.0f;
        ChangeTextColor(Color::Lerp(initColor, clear, colorCurve.Evaluate(rate)));
        transform()->SetLocalPosition(Vector3::Lerp(from, initPos, movementCurve.Evaluate(rate)));
        if (rate >= 1.0f) break;
        co_await engine::NextFrame{};
    }
    Hide();
}

}  // namespace Tavrin
