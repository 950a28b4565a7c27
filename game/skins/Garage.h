#pragma once
// The garage under the shop panel: built once when the scene loads, then
// hidden until the shop panel shows it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/skins/GaragePanel.h"

class Garage : public engine::Behaviour {
public:
    Garage() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    // Builds the pages, then hides itself.
    void Awake() override;

    void Prepare();
    void Show();
    void Hide();

    // Designer-set.
    engine::Ref<GaragePanel> garagePanel;
};
