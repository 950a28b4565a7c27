/*
 * Builds a complete skin garage in code, so that tests need no shipped assets. SetUp() creates the
 * tables; Garage() then places the managers that read them, assembles the item, page and dot
 * templates with their spawners, and links the control, list, guard and unlock button before
 * preparing them. Tests work through the list and control pointers this leaves behind and call
 * FinishUnlock() to let a roulette run out. The fixture owns the tables, while the managers are
 * given plain pointers to them.
 */
#pragma once
// A garage of skin pages over real skin managers and a real coin balance:
// ball tables Skin {0 "DefaultBall", 1..5} and Skin2 {100..103}, pin tables
// Pin {0 "DefaultPin", 1..3} and Pin2 {100..102}, two colours each; a page
// list whose pages hand out counting skin buttons, page dots, a guard
// window and the random-unlock button.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Rect.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/economy/MoneyTestSupport.h"
#include "framework/pooling/Spawner.h"
#include "framework/ui/ImageParts.h"
#include "framework/ui/TextParts.h"
#include "game/skins/CarItem.h"
#include "game/skins/PinSkinDataManager.h"
#include "game/skins/ShopSkin.h"
#include "game/skins/SkinDataManager.h"
#include "game/skins/SkinGroup.h"
#include "game/skins/SkinGroupControl.h"
#include "game/skins/SkinGroupList.h"
#include "game/skins/TabDot.h"
#include "game/skins/UnlockRandomButton.h"

// Counts the highlights a skin button gets (the select inside an unlock
// is not a highlight).
class CountingCarItem : public CarItem {
public:
    // Counts before passing the call on, and skips it while Unlock() is running, so the win itself
    // does not add to the roulette's highlights.
    void OnSelect() override {
        if (!inUnlock) ++highlights;
        CarItem::OnSelect();
    }
    // The flag spans the whole base call, because the select to be left out happens inside it.
    bool Unlock() override {
        inUnlock = true;
        const bool done = CarItem::Unlock();
        inUnlock = false;
        return done;
    }
    // Grows over the button's whole life; a test that counts a single roulette has to reset it
    // first.
    int highlights = 0;

private:
    bool inUnlock = false;
};

namespace skintest {

class SkinGroupTest : public moneytest::MoneyTest {
protected:
    void SetUp() override {
        MoneyTest::SetUp();
        engine::LayerMask::SetLayerName(14, "UIObj");
        BuildTables();
    }
    // The skin-changed handler is static and may hold references to a test's local variables, so
    // it goes first. The tables go last, after the base teardown, because the managers were given
    // raw pointers to them.
    void TearDown() override {
        SkinGroupControl::SetSkinChangedHandler(nullptr);
        MoneyTest::TearDown();
        engine::LayerMask::ResetNames();
        tables_.clear();
    }

    // Creates the object in the runtime's template store instead of the scene, for use as a skin
    // model or as the prototype of a spawner.
    static engine::GameObject* Template(const std::string& name) {
        engine::Runtime& r = engine::Runtime::Get();
        return r.CreateGameObject(name, &r.templateStore());
    }

    // Builds one table from id and name pairs. Each row gets two models named after it, so "Gem"
    // yields "Gem_0" and "Gem_1". The returned pointer stays valid as more tables are added, since
    // the vector holds owning pointers and not the tables themselves.
    SkinTable* Table(GroupType group, std::vector<std::pair<int, std::string>> rows) {
        auto table = std::make_unique<SkinTable>();
        table->groupType = group;
        for (const auto& [id, name] : rows) {
            SkinInfo info;
            info.id = id;
            info.name = name;
            for (int c = 0; c < 2; ++c) {
                engine::GameObject* model = Template(name + "_" + std::to_string(c));
                model->AddComponent<ShopSkin>();
                info.skins.emplace_back(model);
            }
            table->skinList.push_back(std::move(info));
        }
        tables_.push_back(std::move(table));
        return tables_.back().get();
    }
    // Skin2 and Pin2 both start at id 100, and Skin and Pin both at 0, so an id alone does not
    // identify a skin. A test that relaunches calls this again; the earlier tables stay alive
    // until teardown.
    void BuildTables() {
        skin_ = Table(GroupType::Skin, {{0, "DefaultBall"}, {1, "Stripe"}, {2, "Dots"}, {3, "Moon"}, {4, "Fire"}, {5, "Ice"}});
        skin2_ = Table(GroupType::Skin2, {{100, "Star"}, {101, "Gem"}, {102, "Coin"}, {103, "Eye"}});
        pin_ = Table(GroupType::Pin, {{0, "DefaultPin"}, {1, "Bowl"}, {2, "Bottle"}, {3, "Candle"}});
        pin2_ = Table(GroupType::Pin2, {{100, "Gold"}, {101, "Glass"}, {102, "Wood"}});
    }

    // Fills the component while its object is inactive, so that its fields are set before it first
    // becomes active.
    template <class T, class Fill>
    static T* Place(const std::string& name, Fill fill) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        T* component = go->AddComponent<T>();
        fill(*component);
        go->SetActive(true);
        return component;
    }

    // Needs the tables from BuildTables(). The default skins are listed by plain name, without the
    // group prefix their store keys carry.
    void Managers() {
        Place<SkinDataManager>("SkinDataManager", [this](SkinDataManager& m) {
            m.skinTableList = {skin_, skin2_};
            m.DefaultUnlockSkinKeys = {"DefaultBall"};
        });
        Place<PinSkinDataManager>("PinSkinDataManager", [this](PinSkinDataManager& m) {
            m.skinTableList = {pin_, pin2_};
            m.DefaultUnlockSkinKeys = {"DefaultPin"};
        });
    }

    // The whole garage list, prepared.
    SkinGroupList* Garage() {
        // The managers are placed before any page or button that shows their skins.
        Managers();
        engine::GameObject* item = Template("CarItem");
        item->AddComponent<engine::RectTransform>()->SetSizeDelta({150, 150});
        item->AddComponent<engine::Image>();
        // The counting subclass goes into the template, which is what lets Counting() find it on
        // the spawned buttons.
        item->AddComponent<CountingCarItem>();

        engine::GameObject* page = Template("Page");
        page->AddComponent<engine::RectTransform>();
        auto* group = page->AddComponent<SkinGroup>();
        engine::GameObject* items = Template("Items");
        items->AddComponent<engine::RectTransform>();
        items->transform()->SetParent(page->transform(), false);
        auto* itemSpawner = items->AddComponent<Tavrin::Spawner>();
        itemSpawner->Init(Tavrin::ObjectType::Null, item);
        group->spawner = itemSpawner;

        engine::GameObject* dot = Template("Dot");
        dot->AddComponent<engine::RectTransform>();
        dot->AddComponent<engine::Image>();
        dot->AddComponent<Tavrin::ImageParts>();

        engine::GameObject* pages = Rect("Pages", canvas());
        auto* pageSpawner = pages->AddComponent<Tavrin::Spawner>();
        pageSpawner->Init(Tavrin::ObjectType::Null, page);
        engine::GameObject* dots = Rect("Dots", canvas(), {300, 40});
        auto* dotSpawner = dots->AddComponent<Tavrin::Spawner>();
        dotSpawner->Init(Tavrin::ObjectType::Null, dot);
        // Same pattern as Place(), written out because this object already exists on the canvas:
        // TabDot must have its spawner before it becomes active.
        dots->SetActive(false);
        tabDot = dots->AddComponent<TabDot>();
        tabDot->spawner = dotSpawner;
        dots->SetActive(true);

        guard = ImagePart<Tavrin::ImageParts>("Guard", canvas(), {1000, 1000});
        // Starts hidden, so a test that sees it active knows an unlock has raised it.
        guard->Deactivate();
        button = MakeButton();

        // Control and list point at each other, so the control is placed empty, handed to the list
        // and only then given the list. Prepare() has to wait until both links are set.
        control = Place<SkinGroupControl>("Control", [](SkinGroupControl&) {});
        list = Place<SkinGroupList>("List", [&](SkinGroupList& l) {
            l.skinGroupControl = control;
            l.spawner = pageSpawner;
            l.tabDot = tabDot;
            l.tapGuardWindow = guard;
            l.unlockRandomButton = button;
        });
        control->skinGroupList = list;
        control->Prepare();
        return list;
    }

    // Has to run before the list is placed, which takes the button. Price text and cover are
    // attached while the object is still inactive.
    UnlockRandomButton* MakeButton() {
        engine::GameObject* go = Rect("Unlock", canvas(), {350, 112});
        go->SetActive(false);
        go->AddComponent<engine::Image>();
        auto* b = go->AddComponent<UnlockRandomButton>();
        price = TextPart<Tavrin::TextParts>("Price", go->transform());
        b->priceText = price;
        buttonGuard = ImagePart<Tavrin::ImageParts>("Cover", go->transform());
        b->guardImage = buttonGuard;
        go->SetActive(true);
        return b;
    }

    // Null when the button is not the counting kind.
    static CountingCarItem* Counting(CarItem* item) { return dynamic_cast<CountingCarItem*>(item); }
    static int Unlocked(const SkinGroup* page) { return page->GetTotalUnlockedAmount(); }
    // Runs frames until the list's random unlock has ended.
    void FinishUnlock(int limit = 400) {
        // Returns at once when no unlock is running. Reaching the limit is not reported as a
        // failure, so the caller's own checks must notice a roulette that never ends.
        for (int i = 0; i < limit && list->IsUnlocking(); ++i) Frames(1);
    }

    // Owns every table built during the test; the four pointers below refer to the latest set.
    std::vector<std::unique_ptr<SkinTable>> tables_;
    SkinTable* skin_ = nullptr;
    SkinTable* skin2_ = nullptr;
    SkinTable* pin_ = nullptr;
    SkinTable* pin2_ = nullptr;
    // This and the pointers below are null until Garage() has run.
    SkinGroupList* list = nullptr;
    SkinGroupControl* control = nullptr;
    TabDot* tabDot = nullptr;
    Tavrin::ImageParts* guard = nullptr;
    UnlockRandomButton* button = nullptr;
    Tavrin::TextParts* price = nullptr;
    Tavrin::ImageParts* buttonGuard = nullptr;
};

}  // namespace skintest
