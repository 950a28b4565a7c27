/*
 * Enters the skin classes in the type registry and binds the methods that persistent events may
 * call by name. Register is one flat list, sorted by class name with namespaces left aside, and
 * each bind directly follows the registration of its class. A new component or asset needs both
 * its include above and its line here.
 */
#include "game/skins/SkinTypes.h"

#include "engine/core/TypeRegistry.h"
#include "framework/core/PersistentEvent.h"
#include "game/skins/AppealButton.h"
#include "game/skins/BoxUI.h"
#include "game/skins/CarItem.h"
#include "game/skins/CarSkin.h"
#include "game/skins/ChestKeyUI.h"
#include "game/skins/ColorButtonSpawner.h"
#include "game/skins/ColorChangeButton.h"
#include "game/skins/Garage.h"
#include "game/skins/GaragePanel.h"
#include "game/skins/MoreCoinButton.h"
#include "game/skins/NewColorButton.h"
#include "game/skins/PinSkinDataManager.h"
#include "game/skins/RealSkinPanel.h"
#include "game/skins/ReplicaCamera.h"
#include "game/skins/ShopPanel.h"
#include "game/skins/ShopPin.h"
#include "game/skins/ShopSkin.h"
#include "game/skins/ShowRoom.h"
#include "game/skins/SkinButton.h"
#include "game/skins/SkinDataManager.h"
#include "game/skins/SkinGroup.h"
#include "game/skins/SkinGroupControl.h"
#include "game/skins/SkinGroupList.h"
#include "game/skins/SkinItemGrid.h"
#include "game/skins/SkinReplica.h"
#include "game/skins/SkinSelection.h"
#include "game/skins/SkinTable.h"
#include "game/skins/TabDot.h"
#include "game/skins/TransSkinButton.h"
#include "game/skins/UnlockNewColorButton.h"
#include "game/skins/UnlockRandomButton.h"

void SkinTypes::Register() {
    engine::TypeRegistry::Register<AppealButton>();
    engine::TypeRegistry::Register<BoxUI>();
    engine::TypeRegistry::Register<CarItem>();
    engine::TypeRegistry::Register<CarSkin>();
    engine::TypeRegistry::Register<ChestKeyUI>();
    engine::TypeRegistry::Register<ColorButtonSpawner>();
    engine::TypeRegistry::Register<ColorChangeButton>();
    engine::TypeRegistry::Register<Garage>();
    engine::TypeRegistry::Register<GaragePanel>();
    // Registering the class does not expose its methods: each one an event should reach needs a
    // bind of its own.
    TAVRIN_BIND_METHOD(GaragePanel, UpdateUnlockCondition);
    TAVRIN_BIND_METHOD(GaragePanel, OnTapRandomUnlock);
    TAVRIN_BIND_METHOD(GaragePanel, OnTapMovie);
    engine::TypeRegistry::Register<MoreCoinButton>();
    engine::TypeRegistry::Register<NewColorButton>();
    engine::TypeRegistry::Register<PinSkinDataManager>();
    engine::TypeRegistry::Register<RealSkinPanel>();
    engine::TypeRegistry::Register<ReplicaCamera>();
    // Classes inside a namespace are registered and bound under their qualified name, as is
    // SkinButton further down.
    engine::TypeRegistry::Register<Tavrin::Skin::ShopPanel>();
    TAVRIN_BIND_METHOD(Tavrin::Skin::ShopPanel, OnTapClose);
    engine::TypeRegistry::Register<ShopPin>();
    engine::TypeRegistry::Register<ShopSkin>();
    engine::TypeRegistry::Register<ShowRoom>();
    engine::TypeRegistry::Register<Tavrin::Skin::SkinButton>();
    engine::TypeRegistry::Register<SkinDataManager>();
    engine::TypeRegistry::Register<SkinGroup>();
    engine::TypeRegistry::Register<SkinGroupControl>();
    // These two act on the selection the control already holds, so they need no argument from the
    // event.
    TAVRIN_BIND_METHOD(SkinGroupControl, OnDecide);
    TAVRIN_BIND_METHOD(SkinGroupControl, CancelCurrentItem);
    engine::TypeRegistry::Register<SkinGroupList>();
    // The plain starter is bound, not the RandomUnlock routine, which has to be handed to
    // StartRoutine to run.
    TAVRIN_BIND_METHOD(SkinGroupList, StartRandomUnlock);
    TAVRIN_BIND_METHOD(SkinGroupList, UnlockNewColorByAds);
    engine::TypeRegistry::Register<SkinItemGrid>();
    // The two marker classes have no behaviour, yet objects that carry them can only be loaded if
    // the types are known.
    engine::TypeRegistry::Register<SkinReplica>();
    engine::TypeRegistry::Register<SkinSelection>();
    // An asset rather than a component. Its SkinInfo entries need no line of their own, as they
    // are read as part of the table's skinList field.
    engine::TypeRegistry::Register<SkinTable>();
    engine::TypeRegistry::Register<TabDot>();
    engine::TypeRegistry::Register<TransSkinButton>();
    engine::TypeRegistry::Register<UnlockNewColorButton>();
    engine::TypeRegistry::Register<UnlockRandomButton>();
}
