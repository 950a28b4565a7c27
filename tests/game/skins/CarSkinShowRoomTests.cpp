// The garage's model pieces the game keeps: the car skin's pulse, events and
// silhouette, and the show room's model changes.

#include <gtest/gtest.h>

#include "SkinGroupTestSupport.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/skins/CarSkin.h"
#include "game/skins/ShowRoom.h"

namespace skintest {
namespace {

// Drives a car skin and a show room directly, without the garage screens around them. The car goes
// from activation through replica, shadow and normal looks to deactivation, with listeners
// counting the events. The show room takes a skin entry from the fixture's list and swaps the
// model under its carrier, at once for a plain colour change and after some frames for a new
// colour, which reports back through a callback.
class CarSkinShowRoomTest : public SkinGroupTest {};

TEST_F(CarSkinShowRoomTest, ACarSkinPulsesWhileActiveAndTurnsBlackAndBack) {
    engine::GameObject* go = engine::GameObject::Create("Car");
    // Kept inactive while it is put together, so that Activate is what brings the car to life.
    go->SetActive(false);
    auto* car = go->AddComponent<CarSkin>();
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    auto material = std::make_unique<engine::Material>();
    material->SetColor({0.2f, 0.4f, 0.9f, 1.0f});
    renderer->SetSharedMaterial(material.get());
    int activations = 0, deactivations = 0;
    car->onActivateAction.listeners.Add([&] { ++activations; });
    car->onDeactivateAction.listeners.Add([&] { ++deactivations; });
    car->Activate();
    EXPECT_EQ(activations, 1);
    EXPECT_TRUE(car->IsIdling());
    Frames(10);
    EXPECT_GT(go->transform()->localScale().y, 1.0f);

    car->BecomeReplica();
    EXPECT_EQ(go->layer(), 14);
    car->BecomeShadow();
    // The second call must not store black as the colour to go back to, or BecomeNormal would
    // leave the car black.
    car->BecomeShadow();
    EXPECT_EQ(renderer->material()->color(), engine::Color::black);
    car->BecomeNormal();
    EXPECT_EQ(renderer->material()->color(), (engine::Color{0.2f, 0.4f, 0.9f, 1.0f}));

    car->Deactivate();
    EXPECT_EQ(deactivations, 1);
    EXPECT_FALSE(car->IsIdling());
}

TEST_F(CarSkinShowRoomTest, TheShowRoomReplacesItsModelByColourAndAfterTheNewColourShow) {
    engine::GameObject* go = engine::GameObject::Create("ShowRoom");
    auto* room = go->AddComponent<ShowRoom>();
    engine::GameObject* carrier = engine::GameObject::Create("Carrier");
    carrier->transform()->SetParent(go->transform(), false);
    room->model = carrier->AddComponent<Tavrin::MapObject>();
    const SkinInfo* info = &pin_->skinList[1];
    room->Prepare(info);
    ASSERT_NE(room->ModelTrans(), nullptr);
    EXPECT_EQ(room->ModelTrans()->gameObject()->name(), info->skins[0]->name());
    room->ChangeColor(1);
    EXPECT_EQ(room->ColorId(), 1);
    EXPECT_EQ(room->ModelTrans()->gameObject()->name(), info->skins[1]->name());
    // Starts at -1 because 0 is the colour the callback is expected to report.
    int finished = -1;
    room->ChangeNewColor(0, [&](int c) { finished = c; });
    Frames(60);
    // The show is still running after 60 frames; by 140 in all it must have ended.
    EXPECT_EQ(finished, -1);
    Frames(80);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(room->ColorId(), 0);
    // Three models have been shown by now, so a single child proves that each swap removed the one
    // before.
    EXPECT_EQ(carrier->transform()->childCount(), 1);
}

}  // namespace
}  // namespace skintest
