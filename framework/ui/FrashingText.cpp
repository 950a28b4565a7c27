/*
 * Runs an endless fade out and in, started by OnActivate and stopped by OnDeactivate.
 */
#include "framework/ui/FrashingText.h"

#include "engine/core/Color.h"

namespace Tavrin {

using engine::Color;

void FrashingText::Fields(engine::FieldVisitor& v) {
    TextParts::Fields(v);
    v("frashDuration", frashDuration);
}

void FrashingText::OnActivate() {
    TextParts::OnActivate();
    // Stops an earlier loop first, so that two loops do not drive the colour at once.
    StopRoutine(cor);
    cor = StartRoutine(Loop());
}

void FrashingText::OnDeactivate() {
    TextParts::OnDeactivate();
    StopRoutine(cor);
}

engine::Routine FrashingText::Loop() {
    for (;;) {
        co_await engine::Seconds{0.1f};
        const Color clear{initColor.r, initColor.g, initColor.b, 0.0f};
        // Starts from the colour shown now, so a colour set during the pause causes no jump.
        co_await ChangeTextColor(CurrentTextColor(), clear, frashDuration);
        co_await ChangeTextColor(CurrentTextColor(), initColor, frashDuration);
    }
}

}  // namespace Tavrin
