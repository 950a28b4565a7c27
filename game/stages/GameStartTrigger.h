#pragma once
// The title screen's full-screen touch area: the first press starts the game
// and hands the catching of presses over to the play area.

#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "framework/ui/ImageParts.h"
#include "game/stages/SkipButton.h"

class GameStartTrigger : public Tavrin::ImageParts, public engine::IPointerDownHandler {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnPointerDown(engine::PointerEventData& e) override;

    // Designer-set.
    engine::Ref<SkipButtonHider> skipButtonHider;
};
