#pragma once
// The chest room's object under its panel; it carries the window.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/economy/ChestRoomWindow.h"

namespace Tavrin::ChestRoom {

class ChestRoom : public engine::Behaviour {
public:
    ChestRoom() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;

    void Activate();
    void Deactivate();

    // Designer-set.
    engine::Ref<ChestRoomWindow> chestRoomWindow;
};

}  // namespace Tavrin::ChestRoom
