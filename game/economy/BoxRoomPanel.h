#pragma once
// The panel registered as BoxRoom: showing it opens the box room and stops
// swipes from cutting; hiding it closes the room.

#include "engine/core/Ref.h"
#include "framework/panels/Panel.h"
#include "game/economy/BoxRoom.h"
#include "game/economy/RoomCutState.h"

class BoxRoomPanel : public Tavrin::Panel {
public:
    void Fields(engine::FieldVisitor& v) override;
    // The room shows and hides its own parts.
    void Awake() override;
    // Does not run the base.
    void Activate() override;
    void Deactivate() override;

    // Designer-set.
    engine::Ref<BoxRoom> boxRoom;
    engine::Ref<engine::Behaviour> fixCutter;

private:
    RoomCutState screen;
};
