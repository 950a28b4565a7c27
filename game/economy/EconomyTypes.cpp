/*
 * Registers the components of the box room and the chest room with the engine's type registry, and
 * binds the button handlers of the two screens. In this function a class is registered before its
 * methods are bound.
 */
#include "game/economy/EconomyTypes.h"

#include "engine/core/TypeRegistry.h"
#include "framework/core/PersistentEvent.h"
#include "game/economy/BoxRoom.h"
#include "game/economy/BoxRoomPanel.h"
#include "game/economy/Chest.h"
#include "game/economy/ChestGroup.h"
#include "game/economy/ChestItem.h"
#include "game/economy/ChestRoom.h"
#include "game/economy/ChestRoomPanel.h"
#include "game/economy/ChestRoomWindow.h"
#include "game/economy/EmptyBox.h"
#include "game/economy/LuckyBoxIcon.h"
#include "game/economy/PrizeItem.h"

void EconomyTypes::Register() {
    engine::TypeRegistry::Register<BoxRoom>();
    TAVRIN_BIND_METHOD(BoxRoom, OnTapOpenButton);
    TAVRIN_BIND_METHOD(BoxRoom, OnTapOKButton);
    TAVRIN_BIND_METHOD(BoxRoom, OnTapNoThanksButton);
    engine::TypeRegistry::Register<BoxRoomPanel>();
    engine::TypeRegistry::Register<Tavrin::ChestRoom::Chest>();
    engine::TypeRegistry::Register<Tavrin::ChestRoom::ChestGroup>();
    engine::TypeRegistry::Register<Tavrin::ChestRoom::ChestItem>();
    engine::TypeRegistry::Register<Tavrin::ChestRoom::ChestRoom>();
    engine::TypeRegistry::Register<Tavrin::ChestRoom::ChestRoomPanel>();
    engine::TypeRegistry::Register<Tavrin::ChestRoom::ChestRoomWindow>();
    // The window's chest tap has no binding here, because Activate passes that handler to the
    // chests as a callback. These three are the handlers that do not come through ChestGroup.
    TAVRIN_BIND_METHOD(Tavrin::ChestRoom::ChestRoomWindow, OnTapReviveChestKeyButton);
    TAVRIN_BIND_METHOD(Tavrin::ChestRoom::ChestRoomWindow, OnTapOkButton);
    TAVRIN_BIND_METHOD(Tavrin::ChestRoom::ChestRoomWindow, OnTapNoThanksButton);
    engine::TypeRegistry::Register<EmptyBox>();
    engine::TypeRegistry::Register<LuckyBoxIcon>();
    engine::TypeRegistry::Register<Tavrin::ChestRoom::PrizeItem>();
}
