#pragma once
// The attention routine of the shop's buttons: after a first wait, and then
// for as long as the button's object stays active, the button swells to a
// peak and settles back, its shine sweeps across it, and a pause follows.
// The buttons differ only in the numbers.

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"
#include "framework/ui/ImageParts.h"
#include "framework/ui/UIParts.h"

struct AppealStyle {
    float firstWait = 0.5f;  // seconds; 0 waits one frame
    float peakScale = 1.15f;
    float peakTime = 0.6f;
    engine::Vector2 shineSize{350.0f, 140.0f};
    float shineTime = 1.2f;
    float pause = 3.0f;
};

namespace Appeal {

// Runs on `button`; `shine` may be empty.
engine::Routine Play(engine::Ref<Tavrin::UIParts> button, engine::Ref<Tavrin::ImageParts> shine, AppealStyle style);
// Back to rest after the routine was stopped: scale 1, shine hidden.
void Reset(Tavrin::UIParts* button, Tavrin::ImageParts* shine);

}  // namespace Appeal
