/*
 * Gives the level-clear tests one fixture that builds the screen, runs its frames and stands in
 * for the game around it. SetUp installs recorders; a test then sets the flags they answer with,
 * calls Build for a screen made by hand or ShippedPanel for the template, and opens it. Taps run
 * into the recorders, which store keys and counts for the test to compare. The recorders refer to
 * the fixture, so TearDown removes them before it goes away.
 */
#pragma once
// A level-clear screen over a real coin balance: the panel with its buttons,
// payout, banner and key row under a panel switcher with a game panel and
// (unless a test drops them) a chest room and a box room; a game manager
// that only counts level moves; and every outside call of the screen
// recorded, with the advertisements' outcomes set by the test.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "MoneyTestSupport.h"
#include "engine/core/Object.h"
#include "engine/core/Rect.h"
#include "engine/core/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/core/FadeManager.h"
#include "framework/core/GameManager.h"
#include "framework/economy/CompleteText.h"
#include "framework/economy/LevelClearFlow.h"
#include "framework/economy/LevelClearPanel.h"
#include "framework/economy/PayOff.h"
#include "framework/panels/Panel.h"
#include "framework/panels/PanelSwitcher.h"
#include "framework/pooling/Spawner.h"
#include "framework/rooms/ChestKeyManager.h"
#include "framework/rooms/KeyIcon.h"
#include "framework/rooms/KeyList.h"
#include "framework/ui/ButtonParts.h"
#include "framework/ui/TextParts.h"
#include "services/app/EncryptedPrefs.h"

namespace levelcleartest {

// Counts the moves to another level instead of reloading.
class CountingGameManager : public Tavrin::GameManager {
public:
    void TransNextLevel() override { ++nextLevels; }
    // Sets the inherited count of continues, which decides whether the way to the next level shows
    // an interstitial.
    void SetContinued(int n) { continuedCount = n; }
    int nextLevels = 0;
};

// The skin shortcut, offered as a test says.
class Shortcut : public Tavrin::ButtonParts {
public:
    // Read whenever the screen asks, so a test can change offered after Build.
    bool CanActivate() override { return offered; }
    bool offered = true;
};

enum class Ad { Reward, Fail };

class LevelClearTest : public moneytest::MoneyTest {
protected:
    void SetUp() override {
        MoneyTest::SetUp();
        // Clears first, because Install keeps calls already there: LevelClearOpenBoxTest installs
        // two more and the recorders go on answering.
        Tavrin::LevelClearFlow::Reset();
        Tavrin::LevelClearFlow::Install(Recorders());
    }
    void TearDown() override {
        // The installed calls hold this fixture's pointer, and gtest destroys the fixture after
        // each test; left in place they would point to a dead object.
        Tavrin::LevelClearFlow::Reset();
        MoneyTest::TearDown();
    }

    // The answers read the fixture's members at the time of the call, not when installed, so a
    // flag set later still counts.
    Tavrin::LevelClearFlow::Calls Recorders() {
        Tavrin::LevelClearFlow::Calls calls;
        calls.isBonusLevel = [this] { return bonusLevel; };
        calls.usedRetry = [this] { return usedRetry; };
        calls.hasChestKey = [this] { return hasChestKey; };
        calls.saveLevel = [this](int32_t l) { savedLevels.push_back(l); };
        calls.transGarageNow = [this] { ++garageJumps; };
        calls.showInterstitial = [this](const std::string& key, std::function<void()> next) {
            interstitials.push_back(key);
            // Goes on at once, as if the advertisement had been closed, so the move that follows
            // is done when the tap returns. Without this call the way out would never finish.
            next();
        };
        calls.showRewardedVideo = [this](const std::string& key, std::function<void()> onReward,
                                         std::function<void()> onFailure) {
            videos.push_back(key);
            // Exactly one of the two outcomes is reported, and within the call, so a test can
            // check the result right after the tap.
            if (nextVideo == Ad::Reward) onReward();
            else onFailure();
        };
        calls.showRateDialog = [this] { ++rateRequests; };
        return calls;
    }

    // The screen, built and registered, over `earned` coins of the level.
    void Build(int32_t earned, bool withRooms = true) {
        // Earned before the panel exists and without being stored: after Build(30) on a saved 100
        // the store still holds 100 until the payout.
        Money()->EarnOnSilent(earned);
        scene = engine::GameObject::Create("Scene");
        // Everything is attached while the scene is inactive, so no component starts with half its
        // references set.
        scene->SetActive(false);
        game = scene->AddComponent<CountingGameManager>();
        engine::GameObject* fadeImage = Rect("Fade", canvas());
        fadeImage->AddComponent<engine::Image>();
        auto* fadeParts = fadeImage->AddComponent<Tavrin::ImageParts>();
        auto* fade = scene->AddComponent<Tavrin::FadeManager>();
        fade->background = fadeParts;
        scene->AddComponent<Tavrin::ChestRoom::ChestKeyManager>();

        engine::GameObject* root = Rect("Panels", canvas());
        // Moving the panels under the scene keeps them inactive until it is switched on, and
        // destroys them along with it.
        root->transform()->SetParent(scene->transform(), false);
        MakePanel<Tavrin::Panel>("Game", root, PanelType::Game);
        // Without rooms chestRoom and boxRoom stay null, so such a test must not use them.
        if (withRooms) {
            chestRoom = MakePanel<Tavrin::Panel>("ChestRoom", root, PanelType::ChestRoom);
            boxRoom = MakePanel<Tavrin::Panel>("BoxRoom", root, PanelType::BoxRoom);
        }
        panel = MakePanel<Tavrin::LevelClearPanel>("LevelClear", root, PanelType::LevelClear);
        engine::Transform* p = panel->transform();
        // Each part is assigned twice, to the panel that uses it and to the fixture's own pointer
        // for the checks.
        panel->nextButton = next = ImagePart<Tavrin::ButtonParts>("Next", p);
        panel->retryButton = retry = ImagePart<Tavrin::ButtonParts>("Retry", p);
        panel->claimButton = claim = ImagePart<Tavrin::ButtonParts>("Claim", p);
        panel->noThanksButton = noThanks = ImagePart<Tavrin::ButtonParts>("NoThanks", p);
        panel->transSkinButton = shortcut = ImagePart<Shortcut>("Shortcut", p);
        panel->completeText = banner = ImagePart<CompleteText>("Complete", p);
        engine::GameObject* payObject = Rect("PayOff", p, {300, 120});
        payObject->AddComponent<engine::Image>();
        payObject->AddComponent<engine::CanvasGroup>();
        panel->payOff = payOff = payObject->AddComponent<PayOff>();
        payOff->priceText = price = TextPart<Tavrin::TextParts>("Price", payObject->transform());

        engine::GameObject* keys = Rect("Keys", p, {300, 100});
        keys->AddComponent<engine::Image>();
        panel->keyList = keyList = keys->AddComponent<Tavrin::ChestRoom::KeyList>();
        engine::GameObject* icon = Rect("KeyIcon", canvas(), {80, 80});
        icon->AddComponent<engine::Image>();
        icon->AddComponent<Tavrin::ChestRoom::KeyIcon>();
        // This icon is only the pattern for the pool's copies and must not be drawn itself.
        icon->SetActive(false);
        engine::GameObject* iconPool = Rect("KeyIcons", keys->transform(), {300, 100});
        auto* pool = iconPool->AddComponent<Tavrin::Spawner>();
        pool->Init(Tavrin::ObjectType::Null, icon);
        keyList->keySpawner = pool;

        // Added after all the panels, so they are in place under it when the scene starts.
        switcher = root->AddComponent<Tavrin::PanelSwitcher>();
        scene->SetActive(true);
        Frames(1);
    }

    // The type is set before the root becomes active, so the switcher can find the panel by it.
    template <class T>
    T* MakePanel(const char* name, engine::GameObject* root, PanelType type) {
        engine::GameObject* go = Rect(name, root->transform());
        go->AddComponent<engine::Image>();
        T* made = go->AddComponent<T>();
        made->panelType = type;
        return made;
    }

    // The panel opens as the game manager's level clear opens it, and the
    // performance plays out.
    void Open(float seconds = 4.0f) {
        switcher->ShowEvent(PanelType::LevelClear);
        Seconds(seconds);
    }
    // Counts 60 frames to a second and adds two, so that a step due exactly at the end is not
    // missed: 0.5 gives 30 + 2 = 32 frames and Open's default 4.0 gives 242.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f) + 2); }
    // Reads the part's own active flag, not whether its panel is showing.
    static bool On(const Tavrin::UIParts* part) { return part->gameObject()->activeSelf(); }
    std::string Price() const { return price->MyText()->text(); }

    // What the test sets.
    bool bonusLevel = false;
    bool usedRetry = false;
    bool hasChestKey = false;
    // Stays in force for later videos too; a test that wants another outcome sets it again.
    Ad nextVideo = Ad::Reward;
    // What the screen asked for.
    std::vector<int32_t> savedLevels;
    int garageJumps = 0;
    std::vector<std::string> interstitials;
    std::vector<std::string> videos;
    int rateRequests = 0;

    // Plain pointers to objects the engine owns, null until Build fills them. ShippedPanel sets
    // only switcher and game.
    engine::GameObject* scene = nullptr;
    CountingGameManager* game = nullptr;
    Tavrin::PanelSwitcher* switcher = nullptr;
    Tavrin::Panel* chestRoom = nullptr;
    Tavrin::Panel* boxRoom = nullptr;
    Tavrin::LevelClearPanel* panel = nullptr;
    Tavrin::ButtonParts* next = nullptr;
    Tavrin::ButtonParts* retry = nullptr;
    Tavrin::ButtonParts* claim = nullptr;
    Tavrin::ButtonParts* noThanks = nullptr;
    Shortcut* shortcut = nullptr;
    CompleteText* banner = nullptr;
    PayOff* payOff = nullptr;
    Tavrin::TextParts* price = nullptr;
    Tavrin::ChestRoom::KeyList* keyList = nullptr;

    // The shipped screen under a panel switcher, as the scene places it.
    Tavrin::LevelClearPanel* ShippedPanel() {
        engine::GameObject* root = Rect("Panels", canvas());
        // Held inactive until the switcher has been added, so panel and switcher start together.
        root->SetActive(false);
        const engine::GameObject* tpl = engine::Resources::LoadTemplate("ui/LevelClearPanel");
        // Returns before switcher and game are set, so a caller must check the result first.
        if (!tpl) return nullptr;
        engine::GameObject* copy = engine::Object::Instantiate(tpl, root->transform());
        copy->SetActive(true);
        switcher = root->AddComponent<Tavrin::PanelSwitcher>();
        root->SetActive(true);
        game = engine::GameObject::Create("Game")->AddComponent<CountingGameManager>();
        Frames(1);
        return copy->GetComponent<Tavrin::LevelClearPanel>();
    }
};

}  // namespace levelcleartest
