#include "game/economy/ChestRoom.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Tavrin::ChestRoom::ChestRoom)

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
