/*
 * Activation starts a routine that resets the texture offset and then lowers x every frame.
 */
#include "framework/environment/BackgroundScroller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void BackgroundScroller::Activate() {
    RawImageParts::Activate();
    if (!gameObject()->activeInHierarchy()) return;
    // Without this, a second activation would leave two loops scrolling at double speed.
    StopRoutine(loopDotLineCor);
    loopDotLineCor = StartRoutine(LoopDotLine());
}

engine::Routine BackgroundScroller::LoopDotLine() {
    UpdateXY(0.0f, 0.0f);
    for (;;) {
        co_await engine::NextFrame{};
        UpdateXY(MyUVRect().x - kSpeed * engine::Time::unscaledDeltaTime(), 0.0f);
    }
}
