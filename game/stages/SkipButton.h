#pragma once
// The game panel's skip button: from the second retry of a stage it offers to
// skip the stage for a rewarded video ("SkipStage"). It hides itself after
// 4 s, or as soon as the player touches the play area (SkipButtonHider).
// A video that fails or is closed early changes nothing.
//
// The game panel activates it (GamePanel::OnRetryed with a retry count above
// 1) and deactivates it whenever the panel opens.

#include "engine/core/Routine.h"
#include "engine/ui/EventHandlers.h"
#include "framework/ui/ButtonParts.h"
#include "framework/ui/ImageParts.h"

class SkipButton : public Tavrin::ButtonParts {
public:
    static constexpr float ShowSeconds = 4.0f;
    static constexpr float PopSeconds = 0.2f;

    // Pops in, vibrates lightly and (re)starts the 4 s countdown.
    void Activate() override;
    void Deactivate() override;
    // Asks for the rewarded video.
    void OnClick() override;
    // The video paid out: the stage in play is skipped.
    void OnSuccess();

    bool IsCounting() const;

private:
    static engine::Routine Countdown(SkipButton* self);

    engine::RoutineHandle countdownCor;
};

// A full-screen, normally touch-transparent image over the play area; once it
// catches presses, a press hides the skip button.
class SkipButtonHider : public Tavrin::ImageParts, public engine::IPointerDownHandler {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnPointerDown(engine::PointerEventData& e) override;

    engine::Ref<SkipButton> skipButton;
};
