#pragma once
// The swipe hint: a hand (art UI/Finger) that presses, drags a touch circle
// along `direction` for `distance` pixels, moving with it, and lifts, over
// and over, while the hint text brightens at the cut.

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"
#include "framework/ui/ImageParts.h"
#include "framework/ui/TextParts.h"

class TutorialFinger : public Tavrin::ImageParts {
public:
    void Fields(engine::FieldVisitor& v) override;

    void PlayTutorial();
    void StopLoop();
    bool IsPlaying() const;

    // Designer-set.
    int32_t distance = 200;
    engine::Ref<Tavrin::TextParts> cutText;
    engine::Ref<Tavrin::ImageParts> circleImage;
    engine::Vector2 direction{1.0f, 0.0f};

private:
    engine::Routine Loop();

    engine::RoutineHandle loopCor;
};
