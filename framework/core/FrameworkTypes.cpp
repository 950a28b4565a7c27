/*
 * Fills the two tables that loading and button events rely on. Register hands each listed class to
 * engine::TypeRegistry and, through the TAVRIN_BIND macros, adds entries to MethodTable that pair
 * a method name with a type test and a call. PersistentEvent::Invoke later looks up its calls
 * there by name and target. The two tables are filled independently: registering a class binds
 * none of its methods, and an event call to an unbound name logs an error and is skipped. Bindings
 * are searched in the order written here, so their order matters where names repeat.
 */
#include "framework/core/FrameworkTypes.h"

#include "engine/core/TypeRegistry.h"
#include "framework/camera/CameraAction.h"
#include "framework/camera/CameraAnimationFunction.h"
#include "framework/camera/CameraFunction.h"
#include "framework/camera/CameraProvider.h"
#include "framework/camera/TargetTracker.h"
#include "framework/camera/TargetTrackingCamera.h"
#include "framework/camera/ZoomIn.h"
#include "framework/camera/ZoomOut.h"
#include "framework/core/Config.h"
#include "framework/core/FadeManager.h"
#include "framework/core/FrameworkShowcase.h"
#include "framework/core/GameManager.h"
#include "framework/core/GameStructure.h"
#include "framework/core/PersistentEvent.h"
#include "framework/core/ShowcaseGameManager.h"
#include "framework/core/TavrinAdManager.h"
#include "framework/economy/BestScoreObserver.h"
#include "framework/economy/ComboManager.h"
#include "framework/economy/CompleteText.h"
#include "framework/economy/LevelClearPanel.h"
#include "framework/economy/LevelClearPhrase.h"
#include "framework/economy/MoneyManager.h"
#include "framework/economy/PayOff.h"
#include "framework/economy/ScoreManager.h"
#include "framework/economy/ScoreObserver.h"
#include "framework/effects/BackGlow.h"
#include "framework/effects/BaseEffect.h"
#include "framework/effects/BpmChecker.h"
#include "framework/effects/GetCoinEffect.h"
#include "framework/effects/Shake.h"
#include "framework/effects/TimeController.h"
#include "framework/environment/BackgroundScroller.h"
#include "framework/environment/ColorManager.h"
#include "framework/environment/ColorSchema.h"
#include "framework/environment/Environment.h"
#include "framework/environment/EnvironmentManager.h"
#include "framework/input/PlayerOperationObserver.h"
#include "framework/panels/GamePanel.h"
#include "framework/panels/NewSkinNotifyPanel.h"
#include "framework/panels/Panel.h"
#include "framework/panels/PanelSwitcher.h"
#include "framework/panels/TitlePanel.h"
#include "framework/pooling/ObjectPutter.h"
#include "framework/pooling/Spawner.h"
#include "framework/pooling/SpawnerTable.h"
#include "framework/rooms/ChestKeyManager.h"
#include "framework/rooms/ContinuePanel.h"
#include "framework/rooms/ContinueSystem.h"
#include "framework/rooms/KeyIcon.h"
#include "framework/rooms/KeyList.h"
#include "framework/rooms/ReviveGauge.h"
#include "framework/shop/NewSkinNotifyDialog.h"
#include "framework/shop/PurchaseDialog.h"
#include "framework/shop/Shop.h"
#include "framework/shop/ShopManager.h"
#include "framework/shop/ShopTab.h"
#include "framework/shop/ShopTable.h"
#include "framework/shop/SkinItem.h"
#include "framework/shop/SkinItemInfo.h"
#include "framework/ui/ButtonParts.h"
#include "framework/ui/CurrentCoinText.h"
#include "framework/ui/Dialog.h"
#include "framework/ui/FadeInText.h"
#include "framework/ui/FrashingText.h"
#include "framework/ui/GameTransfer.h"
#include "framework/ui/GaugeBlock.h"
#include "framework/ui/GaugeParts.h"
#include "framework/ui/IconParts.h"
#include "framework/ui/ImageParts.h"
#include "framework/ui/LevelGauge.h"
#include "framework/ui/LevelText.h"
#include "framework/ui/Message.h"
#include "framework/ui/PlayingResultText.h"
#include "framework/ui/RawImageParts.h"
#include "framework/ui/SeIcon.h"
#include "framework/ui/SettingIcon.h"
#include "framework/ui/TavrinCanvas.h"
#include "framework/ui/TextParts.h"
#include "framework/ui/TextSynchronizer.h"
#include "framework/ui/TitleTransfer.h"
#include "framework/ui/Transfer.h"
#include "framework/ui/VibrationIcon.h"
#include "framework/world/ActorEffect.h"
#include "framework/world/ActorModel.h"
#include "framework/world/ActorMover.h"
#include "framework/world/ActorProvider.h"
#include "framework/world/ActorState.h"
#include "framework/world/MapModel.h"
#include "framework/world/MapObject.h"
#include "framework/world/SpriteMapObject.h"
#include "framework/world/WorldText.h"

// Meant to run once. MethodTable::Register appends without checking for duplicates, so a second
// run would add each binding again; lookups would still stop at the first copy, but the table
// would grow. A bound class needs its full definition here, because the macros use dynamic_cast,
// which does not accept a merely declared target type.
void Tavrin::FrameworkTypes::Register() {
    engine::TypeRegistry::Register<Tavrin::CameraAction>();
    engine::TypeRegistry::Register<Tavrin::CameraAnimationFunction>();
    engine::TypeRegistry::Register<Tavrin::CameraFunction>();
    engine::TypeRegistry::Register<Tavrin::CameraProvider>();
    engine::TypeRegistry::Register<Tavrin::TargetTracker>();
    engine::TypeRegistry::Register<Tavrin::TargetTrackingCamera>();
    engine::TypeRegistry::Register<Tavrin::ZoomIn>();
    engine::TypeRegistry::Register<Tavrin::ZoomOut>();
    engine::TypeRegistry::Register<Tavrin::Config>();
    engine::TypeRegistry::Register<Tavrin::FadeManager>();
    engine::TypeRegistry::Register<Tavrin::FrameworkShowcase>();
    engine::TypeRegistry::Register<Tavrin::GameManager>();
    // These four steps can be called by name from an event. PrepareGame, GameOver and Continue are
    // not bound, so an event naming one of them on a game manager logs "has no bound method" and
    // moves on to its next call.
    TAVRIN_BIND_METHOD(Tavrin::GameManager, StartGame);
    TAVRIN_BIND_METHOD(Tavrin::GameManager, Retry);
    TAVRIN_BIND_METHOD(Tavrin::GameManager, LevelClear);
    TAVRIN_BIND_METHOD(Tavrin::GameManager, TransNextLevel);
    engine::TypeRegistry::Register<Tavrin::GameStructure>();
    // Needs no bindings of its own for the steps above. For an event calling "Retry" on a
    // ShowcaseGameManager, the GameManager entry accepts the target because the cast to its base
    // succeeds, and the virtual call then runs ShowcaseGameManager::Retry.
    engine::TypeRegistry::Register<Tavrin::ShowcaseGameManager>();
    engine::TypeRegistry::Register<TavrinAdManager>();
    engine::TypeRegistry::Register<Tavrin::BestScoreObserver>();
    engine::TypeRegistry::Register<Tavrin::ComboManager>();
    engine::TypeRegistry::Register<CompleteText>();
    engine::TypeRegistry::Register<Tavrin::LevelClearPanel>();
    // The macro turns the method's name into the string that events are matched against. Renaming
    // the C++ method therefore changes the name scene files must use, and a call still holding the
    // old name is skipped with an error.
    TAVRIN_BIND_METHOD(Tavrin::LevelClearPanel, OnTapNoThanksButton);
    // The INT form passes the call's intValue as the argument, so several buttons can share this
    // method and differ only in their number. The field starts at 0, which is what the method gets
    // when no number is set.
    TAVRIN_BIND_METHOD_INT(Tavrin::LevelClearPanel, OnTapClaimButton);
    TAVRIN_BIND_METHOD(Tavrin::LevelClearPanel, OnTapNextButton);
    TAVRIN_BIND_METHOD(Tavrin::LevelClearPanel, OnTapTransSkin);
    TAVRIN_BIND_METHOD(Tavrin::LevelClearPanel, OnTapOpenBoxButton);
    TAVRIN_BIND_METHOD(Tavrin::LevelClearPanel, SkipInterstitial);
    TAVRIN_BIND_METHOD(Tavrin::LevelClearPanel, ShowTransSkinButton);
    engine::TypeRegistry::Register<Tavrin::LevelClearPhrase>();
    engine::TypeRegistry::Register<Tavrin::MoneyManager>();
    engine::TypeRegistry::Register<PayOff>();
    TAVRIN_BIND_METHOD(PayOff, Pay);
    TAVRIN_BIND_METHOD_INT(PayOff, Pay);
    engine::TypeRegistry::Register<Tavrin::ScoreManager>();
    engine::TypeRegistry::Register<Tavrin::ScoreObserver>();
    engine::TypeRegistry::Register<Tavrin::ChestRoom::BackGlow>();
    engine::TypeRegistry::Register<Tavrin::BaseEffect>();
    engine::TypeRegistry::Register<Tavrin::BpmChecker>();
    engine::TypeRegistry::Register<GetCoinEffect>();
    engine::TypeRegistry::Register<Tavrin::Shake>();
    engine::TypeRegistry::Register<Tavrin::TimeController>();
    engine::TypeRegistry::Register<BackgroundScroller>();
    engine::TypeRegistry::Register<Tavrin::ColorManager>();
    engine::TypeRegistry::Register<Tavrin::ColorSchema>();
    engine::TypeRegistry::Register<Tavrin::Environment>();
    engine::TypeRegistry::Register<EnvironmentManager>();
    engine::TypeRegistry::Register<Tavrin::PlayerOperationObserver>();
    engine::TypeRegistry::Register<GamePanel>();
    engine::TypeRegistry::Register<Tavrin::Skin::NewSkinNotifyPanel>();
    engine::TypeRegistry::Register<Tavrin::Panel>();
    // Bound for Panel, these names also serve each class derived from it, since the type test
    // accepts derived objects. A derived class that binds one of the same names must do so before
    // this point, or the search stops here first.
    TAVRIN_BIND_METHOD(Tavrin::Panel, Show);
    TAVRIN_BIND_METHOD(Tavrin::Panel, Hide);
    TAVRIN_BIND_METHOD(Tavrin::Panel, Switch);
    engine::TypeRegistry::Register<Tavrin::PanelSwitcher>();
    engine::TypeRegistry::Register<Tavrin::TitlePanel>();
    engine::TypeRegistry::Register<Tavrin::ObjectPutter>();
    engine::TypeRegistry::Register<Tavrin::Spawner>();
    engine::TypeRegistry::Register<Tavrin::SpawnerTable>();
    engine::TypeRegistry::Register<Tavrin::ChestRoom::ChestKeyManager>();
    engine::TypeRegistry::Register<Tavrin::ContinuePanel>();
    // The panel and ContinueSystem below bind different names, so an event must pair the right
    // target with the right method: "OnContinue" aimed at a ContinueSystem does not match this
    // entry.
    TAVRIN_BIND_METHOD(Tavrin::ContinuePanel, OnContinue);
    TAVRIN_BIND_METHOD(Tavrin::ContinuePanel, OnCancel);
    engine::TypeRegistry::Register<ContinueSystem>();
    TAVRIN_BIND_METHOD(ContinueSystem, DoContinue);
    TAVRIN_BIND_METHOD(ContinueSystem, DoCancel);
    TAVRIN_BIND_METHOD(ContinueSystem, Clear);
    engine::TypeRegistry::Register<Tavrin::ChestRoom::KeyIcon>();
    engine::TypeRegistry::Register<Tavrin::ChestRoom::KeyList>();
    engine::TypeRegistry::Register<Tavrin::ReviveGauge>();
    engine::TypeRegistry::Register<Tavrin::Skin::NewSkinNotifyDialog>();
    TAVRIN_BIND_METHOD(Tavrin::Skin::NewSkinNotifyDialog, OnTapUse);
    // ShopManager binds an OnTapCancel too. The two do not clash, because an entry is used only
    // when both the name and the target's type match.
    TAVRIN_BIND_METHOD(Tavrin::Skin::NewSkinNotifyDialog, OnTapCancel);
    engine::TypeRegistry::Register<Tavrin::Skin::PurchaseDialog>();
    engine::TypeRegistry::Register<Tavrin::Skin::Shop>();
    engine::TypeRegistry::Register<Tavrin::Skin::ShopManager>();
    // One handler for the tabs, told apart by intValue: a call with intValue 2 becomes
    // OnTapTab(2).
    TAVRIN_BIND_METHOD_INT(Tavrin::Skin::ShopManager, OnTapTab);
    // Purchase and cancel taps are bound on the manager, and no line here binds a method for
    // PurchaseDialog itself. Events for these two names should therefore target the ShopManager.
    TAVRIN_BIND_METHOD(Tavrin::Skin::ShopManager, OnTapPurchase);
    TAVRIN_BIND_METHOD(Tavrin::Skin::ShopManager, OnTapCancel);
    TAVRIN_BIND_METHOD(Tavrin::Skin::ShopManager, ShowNewUnlockedItem);
    engine::TypeRegistry::Register<Tavrin::Skin::ShopTab>();
    engine::TypeRegistry::Register<Tavrin::Skin::ShopTable>();
    engine::TypeRegistry::Register<Tavrin::Skin::SkinItem>();
    engine::TypeRegistry::Register<Tavrin::Skin::SkinItemInfo>();
    engine::TypeRegistry::Register<Tavrin::ButtonParts>();
    // Bound by name like the rest, so one button's event can call Ignore or Enable on another
    // ButtonParts. Calls within one event run in the order they are listed.
    TAVRIN_BIND_METHOD(Tavrin::ButtonParts, OnClick);
    TAVRIN_BIND_METHOD(Tavrin::ButtonParts, Ignore);
    TAVRIN_BIND_METHOD(Tavrin::ButtonParts, Enable);
    engine::TypeRegistry::Register<CurrentCoinText>();
    // The spelling is part of the contract with the scene files: names are compared exactly, so
    // "EnableToSubscribe" would not find this entry.
    TAVRIN_BIND_METHOD(CurrentCoinText, EnableToSubScrive);
    engine::TypeRegistry::Register<Tavrin::Dialog>();
    // Second entry named "Hide". For a Dialog that is not also a Panel, the search meets Panel's
    // entry first, its cast gives null, and the search carries on to this one.
    TAVRIN_BIND_METHOD(Tavrin::Dialog, Hide);
    engine::TypeRegistry::Register<Tavrin::FadeInText>();
    engine::TypeRegistry::Register<Tavrin::FrashingText>();
    engine::TypeRegistry::Register<Tavrin::GameTransfer>();
    engine::TypeRegistry::Register<Tavrin::GaugeBlock>();
    engine::TypeRegistry::Register<Tavrin::GaugeParts>();
    engine::TypeRegistry::Register<Tavrin::IconParts>();
    engine::TypeRegistry::Register<Tavrin::ImageParts>();
    engine::TypeRegistry::Register<Tavrin::LevelGauge>();
    engine::TypeRegistry::Register<LevelText>();
    engine::TypeRegistry::Register<Tavrin::Message>();
    engine::TypeRegistry::Register<Tavrin::PlayingResultText>();
    engine::TypeRegistry::Register<Tavrin::RawImageParts>();
    engine::TypeRegistry::Register<Tavrin::SeIcon>();
    engine::TypeRegistry::Register<Tavrin::SettingIcon>();
    // Serves SettingIcon and whatever derives from it; the icon classes registered above get no
    // ChangeMode entry of their own.
    TAVRIN_BIND_METHOD(Tavrin::SettingIcon, ChangeMode);
    // No methods are bound from here to the end. An event can reach one of these classes only
    // through an entry bound for one of its base classes, such as Panel or Dialog.
    engine::TypeRegistry::Register<TavrinCanvas>();
    engine::TypeRegistry::Register<Tavrin::TextParts>();
    engine::TypeRegistry::Register<Tavrin::TextSynchronizer>();
    engine::TypeRegistry::Register<Tavrin::TitleTransfer>();
    engine::TypeRegistry::Register<Tavrin::Transfer>();
    engine::TypeRegistry::Register<Tavrin::VibrationIcon>();
    engine::TypeRegistry::Register<Tavrin::ActorEffect>();
    engine::TypeRegistry::Register<Tavrin::ActorModel>();
    engine::TypeRegistry::Register<Tavrin::ActorMover>();
    engine::TypeRegistry::Register<Tavrin::ActorProvider>();
    engine::TypeRegistry::Register<Tavrin::ActorState>();
    engine::TypeRegistry::Register<Tavrin::MapModel>();
    engine::TypeRegistry::Register<Tavrin::MapObject>();
    engine::TypeRegistry::Register<Tavrin::SpriteMapObject>();
    engine::TypeRegistry::Register<Tavrin::WorldText>();
}
