// The shop screen over a real garage: it shows the garage with its own
// controls, keeps swipes from cutting while open, and gives both back when
// another screen takes over.

#include <gtest/gtest.h>

#include <vector>

#include "SkinGroupTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/panels/Panel.h"
#include "framework/panels/PanelSwitcher.h"
#include "framework/ui/ButtonParts.h"
#include "framework/ui/ImageParts.h"
#include "game/skins/Garage.h"
#include "game/skins/GaragePanel.h"
#include "game/skins/ShopPanel.h"

namespace {

using skintest::SkinGroupTest;
using Tavrin::Skin::ShopPanel;

// Stands in for the swipe cutter, which lives above the skins.
class CutterStandIn : public engine::Behaviour {};

// Builds a shop panel, a game panel and a working garage under one switcher, then lets each test
// move between the panels with SwitchEvent. The members are plain pointers to objects in the
// scene: they are null until Build has run, and the scene keeps ownership.
class ShopPanelTest : public SkinGroupTest {
protected:
    // The handler is static and may capture a test's locals by reference, so it is cleared before
    // the base tears down the panels that could still call it.
    void TearDown() override {
        ShopPanel::SetCutStateHandler(nullptr);
        SkinGroupTest::TearDown();
    }
    // Each test calls this itself rather than SetUp, so that a test can install a cut state
    // handler first and have it in place when the panels start.
    void Build() {
        SaveBalance(500);
        Garage();
        cutter = engine::GameObject::Create("Cutter")->AddComponent<CutterStandIn>();

        engine::GameObject* root = Rect("Panels", canvas());
        // The tree stays inactive until the references between panels, garage and cutter are set
        // and the switcher is added; otherwise components could start with null fields or without
        // their panel type.
        root->SetActive(false);
        game = MakePanel<Tavrin::Panel>("Game", root, PanelType::Game);
        shop = MakePanel<ShopPanel>("Shop", root, PanelType::Shop);
        engine::GameObject* garageObject = Rect("Garage", shop->transform(), {1080, 1920});
        panel = garageObject->AddComponent<GaragePanel>();
        panel->skinGroupControl = control;
        panel->unlockRandomButton = button;
        button->transform()->SetParent(garageObject->transform(), false);
        decide = ImagePart<Tavrin::ButtonParts>("Decide", garageObject->transform());
        garage = garageObject->AddComponent<::Garage>();
        garage->garagePanel = panel;
        shop->garage = garage;
        shop->fixCutter = cutter;
        // Hangs on the canvas and not under the shop, so hiding the shop panel does not touch it;
        // the line changes only if the shop switches it.
        line = ImagePart<Tavrin::ImageParts>("CuttingLine", canvas());
        shop->cuttingLine = line;
        root->AddComponent<Tavrin::PanelSwitcher>();
        root->SetActive(true);
        Frames(1);
    }
    template <class T>
    T* MakePanel(const char* name, engine::GameObject* root, PanelType type) {
        T* made = Rect(name, root->transform())->AddComponent<T>();
        made->panelType = type;
        return made;
    }
    static Tavrin::PanelSwitcher* Switcher() { return Tavrin::PanelSwitcher::Instance(); }
    // Reads the garage's own flag, which does not change when a parent is switched off, so it
    // shows what was done to the garage itself.
    bool GarageOn() const { return garage->gameObject()->activeSelf(); }

    CutterStandIn* cutter = nullptr;
    Tavrin::Panel* game = nullptr;
    ShopPanel* shop = nullptr;
    GaragePanel* panel = nullptr;
    ::Garage* garage = nullptr;
    Tavrin::ButtonParts* decide = nullptr;
    Tavrin::ImageParts* line = nullptr;
};

TEST_F(ShopPanelTest, TheGarageIsBuiltAtOnceAndWaitsHidden) {
    Build();
    EXPECT_FALSE(GarageOn());
    EXPECT_FALSE(shop->IsActive());
    EXPECT_TRUE(cutter->enabled());
    EXPECT_EQ(list->Groups().size(), 4u) << "the pages exist before the shop first opens";
}

// Follows a full round trip, because controls hidden on the way out have to be shown again on the
// next opening.
TEST_F(ShopPanelTest, OpeningShowsTheGarageWithItsControlsAndStopsCutting) {
    Build();
    Switcher()->SwitchEvent(PanelType::Shop);
    Frames(1);
    EXPECT_TRUE(shop->IsActive());
    EXPECT_TRUE(GarageOn());
    EXPECT_TRUE(button->gameObject()->activeSelf());
    // The garage's own buttons are not the panel's to hide on the way in.
    EXPECT_TRUE(decide->gameObject()->activeSelf());
    EXPECT_FALSE(cutter->enabled());
    EXPECT_FALSE(line->gameObject()->activeSelf()) << "no stroke stays drawn over the shop";

    // Open, closed and open again: the controls come back every time.
    Switcher()->SwitchEvent(PanelType::Game);
    Frames(1);
    EXPECT_FALSE(shop->IsActive());
    EXPECT_FALSE(GarageOn());
    EXPECT_TRUE(cutter->enabled());
    EXPECT_TRUE(line->gameObject()->activeSelf());
    Switcher()->SwitchEvent(PanelType::Shop);
    Frames(1);
    EXPECT_TRUE(decide->gameObject()->activeSelf());
    EXPECT_TRUE(button->gameObject()->activeSelf());
}

TEST_F(ShopPanelTest, AnInstalledCutStateHandlerTakesOverFromTheBehaviour) {
    std::vector<bool> states;
    ShopPanel::SetCutStateHandler([&](engine::Behaviour* given, bool cut) {
        EXPECT_EQ(given, cutter);
        states.push_back(cut);
        return true;
    });
    Build();
    // Drops whatever was reported while the panels started, leaving just the two switches below to
    // compare.
    states.clear();
    Switcher()->SwitchEvent(PanelType::Shop);
    Switcher()->SwitchEvent(PanelType::Game);
    // Opening the shop reports false, cutting off, and going back to the game reports true. No
    // frame runs in between, so the handler has to be called within SwitchEvent.
    EXPECT_EQ(states, (std::vector<bool>{false, true}));
    EXPECT_TRUE(cutter->enabled());
    EXPECT_TRUE(line->gameObject()->activeSelf());
}

}  // namespace

namespace {

// The two canvases are made after Build, so the shop has to look for them when it opens and not
// once at start. No frames are played either: the canvases must change within SwitchEvent itself.
TEST_F(ShopPanelTest, StageHintsOnOverlayCanvasesGiveWayToTheShopAndAdsStayOnTop) {
    Build();
    auto canvasAt = [](const char* name, int order) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::RectTransform>();
        auto* c = go->AddComponent<engine::Canvas>();
        c->sortingOrder = order;
        return c;
    };
    engine::Canvas* hint = canvasAt("TutorialHint", 0);
    // One above the limit is the lowest order sure to lie over it, so this checks the boundary
    // closely, while the hint at 0 falls on the covered side.
    engine::Canvas* banner = canvasAt("Banner", ShopPanel::kCoverBelowOrder + 1);
    Switcher()->SwitchEvent(PanelType::Shop);
    EXPECT_FALSE(hint->enabled());
    EXPECT_TRUE(banner->enabled());
    EXPECT_TRUE(canvas()->GetComponent<engine::Canvas>()->enabled()) << "the shop's own canvas";

    // Closing must turn the hint back on, or it would stay missing from the stage after one visit
    // to the shop.
    Switcher()->SwitchEvent(PanelType::Game);
    EXPECT_TRUE(hint->enabled());
    EXPECT_TRUE(banner->enabled());
}

}  // namespace
