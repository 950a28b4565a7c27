/*
 * Gives the economy tests a fixture in which ads, level moves and level saves are recorded instead
 * of carried out. SetUp installs recording callbacks in the level-clear flow; Build then assembles
 * the panels and rooms and keeps raw pointers to the parts that tests inspect. After that a test
 * saves keys or feeds draws, switches panel, calls the tap handlers directly and steps time in
 * frames. Helpers that use the switcher, window or chest group need Build first, while a test that
 * needs only the managers and the ad callbacks can skip it.
 */
#pragma once
// The chest room and the box room over real skin managers (the garage
// fixture's tables), a real coin balance and a real key store: each room
// under its panel beside a game panel and a level-clear screen, a game
// manager that counts level moves and clears, and the rewarded videos
// answered as the test says.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/core/GameManager.h"
#include "framework/economy/LevelClearFlow.h"
#include "framework/economy/LevelClearPanel.h"
#include "framework/panels/PanelSwitcher.h"
#include "framework/rooms/ChestKeyManager.h"
#include "framework/rooms/KeyIcon.h"
#include "framework/rooms/KeyList.h"
#include "framework/ui/ButtonParts.h"
#include "game/economy/BoxRoomPanel.h"
#include "game/economy/ChestRoomPanel.h"
#include "game/skins/SkinGroupTestSupport.h"

namespace roomtest {

// Neither override calls the base class, so a level move or clear leaves only a count behind. A
// test can then prove that a double tap acts once: two taps on OK must still give levelClears ==
// 1.
class CountingGame : public Tavrin::GameManager {
public:
    void TransNextLevel() override { ++nextLevels; }
    void LevelClear() override { ++levelClears; }
    int nextLevels = 0;
    int levelClears = 0;
};

// How a rewarded video ends: exactly one of the two callbacks runs for each request.
enum class Ad { Reward, Fail };

class RoomTest : public skintest::SkinGroupTest {
protected:
    void SetUp() override {
        SkinGroupTest::SetUp();
        // Clears what an earlier test may have left in the flow before this test's callbacks go
        // in.
        Tavrin::LevelClearFlow::Reset();
        Tavrin::LevelClearFlow::Calls calls;
        calls.showRewardedVideo = [this](const std::string& key, std::function<void()> onReward,
                                         std::function<void()> onFailure) {
            // Recorded before the outcome is chosen, so failed videos are listed too.
            videos.push_back(key);
            // The callback runs before the request returns, so a test can check the result right
            // after the tap without stepping frames.
            if (nextVideo == Ad::Reward) onReward();
            else onFailure();
        };
        calls.showInterstitial = [this](const std::string& key, std::function<void()> next) {
            interstitials.push_back(key);
            // Continues at once, as if the interstitial had been shown and closed; without this
            // the level move waiting behind it would never happen.
            next();
        };
        calls.saveLevel = [this](int32_t level) { savedLevels.push_back(level); };
        Tavrin::LevelClearFlow::Install(std::move(calls));
    }
    void TearDown() override {
        // The installed callbacks capture this fixture, so they are removed before the base tears
        // down and the object goes away.
        Tavrin::LevelClearFlow::Reset();
        SkinGroupTest::TearDown();
    }

    static Tavrin::ChestRoom::ChestKeyManager* Keys() { return Tavrin::ChestRoom::ChestKeyManager::Instance(); }
    // Reads the key manager's count, not the icon row's, so a test can compare what is kept with
    // what keyList shows.
    static int SavedKeys() { return Keys()->GetCurrentKeyCount(); }
    // Counts 60 frames to the second, drops any fraction, and adds 2 so that a show ending right
    // on the boundary has finished. Seconds(1.0f) steps 62 frames.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f) + 2); }
    // A null part counts as off, and so does an active part under an inactive parent. Transparency
    // is not looked at.
    static bool On(const Tavrin::UIParts* part) { return part && part->gameObject()->activeInHierarchy(); }

    Tavrin::ButtonParts* Button(const char* name, engine::Transform* parent) {
        return ImagePart<Tavrin::ButtonParts>(name, parent);
    }

    // Both rooms, the game panel and a bare level-clear screen, registered.
    void Build() {
        Managers();
        scene = engine::GameObject::Create("Scene");
        // Kept inactive while the tree is put together, so the pointers between rooms, buttons and
        // pools are all set before the scene goes live.
        scene->SetActive(false);
        game = scene->AddComponent<CountingGame>();
        scene->AddComponent<Tavrin::ChestRoom::ChestKeyManager>();
        engine::GameObject* root = Rect("Panels", canvas());
        // Created under the canvas, then moved under the scene object so that the scene's active
        // flag governs the panels as well.
        root->transform()->SetParent(scene->transform(), false);
        MakePanel<Tavrin::Panel>("Game", root, PanelType::Game);
        levelClear = MakePanel<Tavrin::LevelClearPanel>("LevelClear", root, PanelType::LevelClear);
        BuildChestRoom(root);
        BuildBoxRoom(root);
        // Added after the panels, so they are all in place beneath it when the scene is activated.
        switcher = root->AddComponent<Tavrin::PanelSwitcher>();
        scene->SetActive(true);
        // One frame lets the newly active components run before the test touches them.
        Frames(1);
    }

    template <class T>
    T* MakePanel(const char* name, engine::GameObject* root, PanelType type) {
        engine::GameObject* go = Rect(name, root->transform());
        T* made = go->AddComponent<T>();
        // This type is how the switcher is asked for the panel later, so each panel under the root
        // needs its own.
        made->panelType = type;
        return made;
    }

    void BuildChestRoom(engine::GameObject* root) {
        chestPanel = MakePanel<Tavrin::ChestRoom::ChestRoomPanel>("ChestRoomPanel", root, PanelType::ChestRoom);
        engine::GameObject* roomObject = Rect("ChestRoom", chestPanel->transform(), {1080, 1920});
        auto* room = roomObject->AddComponent<Tavrin::ChestRoom::ChestRoom>();
        window = roomObject->AddComponent<Tavrin::ChestRoom::ChestRoomWindow>();
        room->chestRoomWindow = window;
        chestPanel->chestRoom = room;
        engine::Transform* w = roomObject->transform();

        engine::GameObject* item = Template("ChestItem");
        item->AddComponent<engine::RectTransform>()->SetSizeDelta({200, 200});
        item->AddComponent<engine::Image>();
        item->AddComponent<Tavrin::ChestRoom::ChestItem>();
        engine::GameObject* groupObject = Rect("Chests", w, {900, 900});
        auto* pool = groupObject->AddComponent<Tavrin::Spawner>();
        // The pool is given the finished template, with its size, image and ChestItem already on
        // it, and the group draws its chests from this pool.
        pool->Init(Tavrin::ObjectType::Null, item);
        group = groupObject->AddComponent<Tavrin::ChestRoom::ChestGroup>();
        group->chestSpawner = pool;
        // The chained assignments here and below give the room and the fixture the same object, so
        // a check on guard sees the very image the group switches on and off.
        group->guardImage = guard = ImagePart<Tavrin::ImageParts>("Guard", w, {1080, 1920});

        engine::GameObject* keys = Rect("Keys", w, {300, 100});
        keys->AddComponent<engine::Image>();
        keyList = keys->AddComponent<Tavrin::ChestRoom::KeyList>();
        engine::GameObject* icon = Template("KeyIcon");
        icon->AddComponent<engine::RectTransform>()->SetSizeDelta({80, 80});
        icon->AddComponent<engine::Image>();
        icon->AddComponent<Tavrin::ChestRoom::KeyIcon>();
        auto* iconPool = Rect("KeyIcons", keys->transform(), {300, 100})->AddComponent<Tavrin::Spawner>();
        iconPool->Init(Tavrin::ObjectType::Null, icon);
        keyList->keySpawner = iconPool;

        engine::GameObject* phase = Rect("OpenPhase", w, {900, 100});
        // The tests read this group's alpha as the sign of keys in hand: 1 after a refill, 0 once
        // the last key is spent.
        window->openPhaseCanvasGroup = openPhase = phase->AddComponent<engine::CanvasGroup>();
        window->chestGroup = group;
        window->keyList = keyList;
        window->movieButton = chestMovie = Button("Movie", w);
        window->okButton = chestOk = Button("Ok", w);
        window->noThanksButton = chestNoThanks = Button("NoThanks", w);
    }

    void BuildBoxRoom(engine::GameObject* root) {
        boxPanel = MakePanel<BoxRoomPanel>("BoxRoomPanel", root, PanelType::BoxRoom);
        engine::GameObject* roomObject = Rect("BoxRoom", boxPanel->transform(), {1080, 1920});
        boxRoom = roomObject->AddComponent<BoxRoom>();
        boxPanel->boxRoom = boxRoom;
        engine::Transform* r = roomObject->transform();
        boxRoom->okButton = boxOk = Button("Ok", r);
        boxRoom->openButton = boxOpen = Button("Open", r);
        boxRoom->noThanksButton = boxNoThanks = Button("NoThanks", r);
        boxRoom->background = ImagePart<Tavrin::ImageParts>("Dimmer", r, {1080, 1920});
        engine::GameObject* boxObject = engine::GameObject::Create("EmptyBox");
        boxObject->transform()->SetParent(r, false);
        box = boxObject->AddComponent<EmptyBox>();
        // The room reaches its box only through this pointer, so it is set while the scene is
        // still inactive.
        boxRoom->emptyBox = box;
    }

    // Opens the chest room with `keys` saved and lets its shuffle show end.
    void EnterChestRoom(int keys = 3) {
        // The count is saved before the switch, so that the room opens with these keys.
        Keys()->SaveCurrentKeyCount(keys);
        switcher->SwitchEvent(PanelType::ChestRoom);
        // 422 frames. The shuffle is still running after one second and over by seven, so chests
        // are idle when this returns.
        Seconds(7.0f);
    }
    // Feeds the draw these numbers, one per drawn chest.
    void Draws(std::vector<float> values) {
        // Shared, because std::function may copy the lambda: every copy then takes from the same
        // queue and no number is handed out twice.
        auto queue = std::make_shared<std::deque<float>>(values.begin(), values.end());
        window->SetRandomSource([queue] {
            // Once the numbers run out, each further draw gets 0, the lowest value. Draws({0.99f})
            // followed by two taps draws 0.99 and then 0.
            if (queue->empty()) return 0.0f;
            const float v = queue->front();
            queue->pop_front();
            return v;
        });
    }
    // The group keeps ownership; the pointer is only borrowed. An index past the last chest throws
    // instead of reading beyond the list.
    Tavrin::ChestRoom::ChestItem* Chest(size_t i) const { return group->ItemList().at(i).get(); }
    // Calls the window's handler directly, so the guard image does not block it as it would a
    // touch on the screen.
    void TapChest(size_t i) { window->OnTapChestItem(Chest(i)); }

    bool PinOwned(GroupType type, const std::string& name) const {
        // The lookup needs both the stored key, built from group and name, and the bare skin name.
        return PinSkinDataManager::Instance()->IsUnlocked(PinSkinDataManager::UnlockKey(type, name), name);
    }
    static void Own(GroupType type, const SkinTable* table) {
        // Unlocks every skin in the table, so a test that wants one left must lock it again
        // afterwards.
        for (const SkinInfo& info : table->skinList) PinSkinDataManager::Instance()->Unlock(type, info.name);
    }

    // Stays in force until changed: after Fail, every later video fails too unless the test sets
    // Reward again.
    Ad nextVideo = Ad::Reward;
    std::vector<std::string> videos;
    std::vector<std::string> interstitials;
    std::vector<int32_t> savedLevels;

    // These pointers are null until Build runs, and they only observe: the objects belong to the
    // scene tree.
    engine::GameObject* scene = nullptr;
    CountingGame* game = nullptr;
    Tavrin::PanelSwitcher* switcher = nullptr;
    Tavrin::LevelClearPanel* levelClear = nullptr;
    Tavrin::ChestRoom::ChestRoomPanel* chestPanel = nullptr;
    Tavrin::ChestRoom::ChestRoomWindow* window = nullptr;
    Tavrin::ChestRoom::ChestGroup* group = nullptr;
    Tavrin::ImageParts* guard = nullptr;
    Tavrin::ChestRoom::KeyList* keyList = nullptr;
    engine::CanvasGroup* openPhase = nullptr;
    Tavrin::ButtonParts* chestMovie = nullptr;
    Tavrin::ButtonParts* chestOk = nullptr;
    Tavrin::ButtonParts* chestNoThanks = nullptr;
    BoxRoomPanel* boxPanel = nullptr;
    BoxRoom* boxRoom = nullptr;
    EmptyBox* box = nullptr;
    Tavrin::ButtonParts* boxOk = nullptr;
    Tavrin::ButtonParts* boxOpen = nullptr;
    Tavrin::ButtonParts* boxNoThanks = nullptr;
};

}  // namespace roomtest
