#pragma once
// The garage's chest-key row on the chest-key page: the keys held, lit
// keys bouncing again each time the row is shown.

#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/rooms/KeyList.h"
#include "framework/ui/UIParts.h"

class ChestKeyUI : public Tavrin::UIParts {
public:
    ChestKeyUI() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;

    // Takes the canvas group on its own object and prepares the keys.
    void Prepare();
    void Show() override;
    void Hide() override;

    // Designer-set.
    engine::Ref<Tavrin::ChestRoom::KeyList> keyList;

private:
    engine::Ref<engine::CanvasGroup> canvasGroup;
};
