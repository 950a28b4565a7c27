/*
 * Ties the box room to panel switching: Activate starts the room, marks the panel active, turns
 * cutting off and covers the screen, and Deactivate undoes these effects in the same order.
 */
#include "game/economy/BoxRoomPanel.h"

#include "game/economy/RoomCutState.h"

void BoxRoomPanel::Fields(engine::FieldVisitor& v) {
    Panel::Fields(v);
    v("boxRoom", boxRoom);
    v("fixCutter", fixCutter);
}

void BoxRoomPanel::Awake() {
    Panel::Awake();
    partsList.clear();
}

void BoxRoomPanel::Activate() {
    if (BoxRoom* room = boxRoom.get()) room->Activate();
    SetIsActive(true);
    RoomCutState::Update(fixCutter.get(), false);
    screen.Cover(*this);
}

void BoxRoomPanel::Deactivate() {
    if (BoxRoom* room = boxRoom.get()) room->Deactivate();
    SetIsActive(false);
    RoomCutState::Update(fixCutter.get(), true);
    screen.Uncover();
}
