/*
 * Brings the room up and takes it down in matching steps, with the screen member covering on the
 * way in and uncovering on the way out.
 */
#include "game/economy/ChestRoomPanel.h"

#include "engine/core/GameObject.h"
#include "game/economy/RoomCutState.h"

namespace Tavrin::ChestRoom {

void ChestRoomPanel::Fields(engine::FieldVisitor& v) {
    Panel::Fields(v);
    v("chestRoom", chestRoom);
    v("fixCutter", fixCutter);
}

void ChestRoomPanel::Awake() {
    Panel::Awake();
    partsList.clear();
}

void ChestRoomPanel::Activate() {
    if (ChestRoom* room = chestRoom.get()) room->Activate();
    SetIsActive(true);
    // Closing passes true again, so an Activate without its Deactivate leaves cutting off.
    RoomCutState::Update(fixCutter.get(), false);
    screen.Cover(*this);
}

void ChestRoomPanel::Deactivate() {
    if (ChestRoom* room = chestRoom.get()) room->Deactivate();
    SetIsActive(false);
    RoomCutState::Update(fixCutter.get(), true);
    screen.Uncover();
}

}  // namespace Tavrin::ChestRoom
