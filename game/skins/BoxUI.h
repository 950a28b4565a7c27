#pragma once
// The garage's box picture on the box-group page: a caption and the lucky
// box model making a half turn as the page comes in.

#include "engine/core/Ref.h"
#include "framework/ui/TextParts.h"
#include "framework/ui/UIParts.h"
#include "framework/world/MapObject.h"

class BoxUI : public Tavrin::UIParts {
public:
    static constexpr float kTurnDuration = 0.5f;

    BoxUI() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;

    void Show() override;
    // The model is switched on first when it is off, so its deactivation
    // always runs.
    void Hide() override;

    // Designer-set.
    engine::Ref<Tavrin::TextParts> boxText;
    engine::Ref<Tavrin::MapObject> boxObj;
};
