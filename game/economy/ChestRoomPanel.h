#pragma once
// The panel registered as ChestRoom: showing it opens the room for one
// visit and stops swipes from cutting; hiding it closes the room.

#include "engine/core/Ref.h"
#include "framework/panels/Panel.h"
#include "game/economy/ChestRoom.h"
#include "game/economy/RoomCutState.h"

namespace Tavrin::ChestRoom {

class ChestRoomPanel : public Panel {
public:
    void Fields(engine::FieldVisitor& v) override;
    // The room shows and hides its own parts.
    void Awake() override;
    // Does not run the base.
    void Activate() override;
    void Deactivate() override;

    // Designer-set.
    engine::Ref<ChestRoom> chestRoom;
    engine::Ref<engine::Behaviour> fixCutter;

private:
    RoomCutState screen;
};

}  // namespace Tavrin::ChestRoom
