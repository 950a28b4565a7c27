/*
 * Opens and closes the room in mirrored order: its object goes active before the window starts a
 * visit, and inactive after the window is closed.
 */
#include "game/economy/ChestRoom.h"

#include "engine/core/GameObject.h"

namespace Tavrin::ChestRoom {

void ChestRoom::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("chestRoomWindow", chestRoomWindow);
}

void ChestRoom::Activate() {
    gameObject()->SetActive(true);
    if (chestRoomWindow) chestRoomWindow->Activate();
}

void ChestRoom::Deactivate() {
    if (chestRoomWindow) chestRoomWindow->Deactivate();
    gameObject()->SetActive(false);
}

}  // namespace Tavrin::ChestRoom
