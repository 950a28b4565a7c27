/*
 * Checks how PanelSwitcher registers, shows, hides and switches panels, and how the panels carry
 * their background and parts along. The main fixture builds a scene while it is inactive; a test
 * may still change that scene, then calls Start to activate it and run the first frame, after
 * which the manager's own Start has already switched to the title. From there the tests drive the
 * switcher directly or through bound calls, and read the result from the registered panels and the
 * log. The title panel has a fixture of its own, with a scene built inside the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Rect.h"
#include "framework/FrameworkUITestSupport.h"
#include "framework/core/GameManager.h"
#include "framework/panels/GamePanel.h"
#include "framework/panels/Panel.h"
#include "framework/panels/PanelSwitcher.h"
#include "framework/panels/TitlePanel.h"
#include "framework/ui/ButtonParts.h"
#include "framework/ui/ImageParts.h"

using namespace engine;
using namespace Tavrin;
using fwtest::FrameworkUITest;

namespace {

// Counts activations before passing them on, so a test can tell an activation that repeats from
// one that was skipped, which the shown state alone would not reveal.
class CountingPanel : public Panel {
public:
    int activations = 0;
    void Activate() override {
        ++activations;
        Panel::Activate();
    }
};

// Binds by method name. The name is looked up when the event is invoked, so a wrong one goes
// unnoticed until then.
PersistentCall Call(Behaviour* target, const char* method) {
    PersistentCall call;
    call.target = target;
    call.method = method;
    return call;
}

// A manager placed before the panels in the scene whose Start shows the
// title: it must see the panels already hidden.
class EarlyManager : public GameManager {
public:
    void Start() override {
        if (PanelSwitcher* switcher = PanelSwitcher::Instance()) switcher->SwitchEvent(PanelType::Title);
    }
};

// A switcher with a title, a game and a level-clear panel, each holding one
// image part; built inactive and then activated, as a scene load does.
class TavrinPanels : public FrameworkUITest {
protected:
    void SetUp() override {
        FrameworkUITest::SetUp();
        scene_ = Rect("Scene", canvas());
        // Must come before any component is added: while the scene is inactive the panel types and
        // button fields can be set before the panels wake and read them.
        scene_->SetActive(false);
        // Created before the switcher's object, so the manager comes first in scene order. That is
        // the hard case for the start order.
        manager_ = Rect("Manager", scene_->transform())->AddComponent<EarlyManager>();
        root_ = Rect("PanelSwitcher", scene_->transform());
        title_ = MakePanel<CountingPanel>("Title", PanelType::Title);
        titleLogo_ = ImagePart<ImageParts>("Logo", title_->transform());
        game_ = MakePanel<GamePanel>("Game", PanelType::Game);
        retry_ = ImagePart<ButtonParts>("Retry", game_->transform());
        skip_ = ImagePart<ButtonParts>("Skip", game_->transform());
        game_->retryButton = retry_;
        game_->skipButton = skip_;
        clear_ = MakePanel<CountingPanel>("LevelClear", PanelType::LevelClear);
        ImagePart<ImageParts>("Gauge", clear_->transform());
        // Added last, but to the parent of the panels, so it finds them as children once the scene
        // wakes.
        switcher_ = root_->AddComponent<PanelSwitcher>();
    }
    // Kept apart from SetUp so that a test can add or deactivate objects first. The single frame
    // is what runs the Start methods.
    void Start() {
        scene_->SetActive(true);
        Frames(1);
    }
    template <class T>
    T* MakePanel(const char* name, PanelType type) {
        GameObject* go = Rect(name, root_->transform());
        go->AddComponent<Image>();
        T* panel = go->AddComponent<T>();
        // Set while the scene is still inactive, since the switcher files the panel under this
        // type when it wakes.
        panel->panelType = type;
        return panel;
    }
    // Names come out in the order of the switcher's dictionary, and the tests compare against that
    // order. A panel that is not registered does not appear, even if it is active.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const auto& [type, panel] : switcher_->PanelDict())
            if (panel->IsActive()) out.push_back(panel->gameObject()->name());
        return out;
    }

    GameObject* scene_ = nullptr;
    EarlyManager* manager_ = nullptr;
    GameObject* root_ = nullptr;
    CountingPanel* title_ = nullptr;
    ImageParts* titleLogo_ = nullptr;
    GamePanel* game_ = nullptr;
    ButtonParts* retry_ = nullptr;
    ButtonParts* skip_ = nullptr;
    CountingPanel* clear_ = nullptr;
    PanelSwitcher* switcher_ = nullptr;
};

}  // namespace

TEST_F(TavrinPanels, PanelsHideThemselvesBeforeTheGameManagersFirstFrame) {
    Start();
    // If a panel hid itself after the manager's Start, the title would be gone again and this list
    // would be empty.
    EXPECT_EQ(Shown(), std::vector<std::string>{"Title"}) << "the manager's Start ran after every panel's";
    EXPECT_TRUE(titleLogo_->gameObject()->activeSelf());
    EXPECT_FALSE(game_->Background()->enabled());
    EXPECT_FALSE(retry_->gameObject()->activeSelf()) << "a hidden panel's parts are inactive";
    EXPECT_EQ(manager_->MyPanelSwitcher(), switcher_);
}

TEST_F(TavrinPanels, SwitchingToAMissingPanelLogsOneLineAndChangesNothing) {
    Start();
    // With two panels showing, a switch that hid the old ones before noticing the missing target
    // would be caught below.
    switcher_->ShowEvent(PanelType::Game);
    // Capturing begins after the scene is up, so the count covers the failing call and not the
    // start.
    LogCapture log;
    switcher_->SwitchEvent(PanelType::Shop);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Entries()[0].text, "error. panel switcher hasn't Shop panel.");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Title", "Game"}));

    // The plus turns each captureless lambda into a plain function pointer; without it the three
    // have different types and cannot share one list.
    for (auto op : {+[](PanelSwitcher& s) { s.ShowEvent(PanelType::BoxRoom); },
                    +[](PanelSwitcher& s) { s.HideEvent(PanelType::BoxRoom); },
                    +[](PanelSwitcher& s) { EXPECT_EQ(s.GetPanel(PanelType::BoxRoom), nullptr); }}) {
        log.Clear();
        op(*switcher_);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    }
}

TEST_F(TavrinPanels, SwitchHidesEveryShownPanelAndActivatesTheTargetAgain) {
    Start();
    switcher_->ShowEvent(PanelType::Game);
    // The manager's Start has already activated the title, so the test compares against the count
    // so far and not against a fixed number.
    const int before = title_->activations;
    switcher_->SwitchEvent(PanelType::Title);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Title"});
    EXPECT_EQ(title_->activations, before + 1) << "an already shown target is activated anew";
    EXPECT_TRUE(titleLogo_->gameObject()->activeSelf());
    EXPECT_TRUE(title_->Background()->enabled());
}

TEST_F(TavrinPanels, ShowingOnePanelLeavesTheOthersShown) {
    Start();
    switcher_->SwitchEvent(PanelType::Game);
    // ShowEvent adds a panel to those on screen, where SwitchEvent replaces them.
    switcher_->ShowEvent(PanelType::LevelClear);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Game", "LevelClear"}));
    switcher_->HideEvent(PanelType::LevelClear);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Game"});
}

TEST_F(TavrinPanels, TheGameOverlayOpensWithoutRetryAndSkip) {
    Start();
    switcher_->SwitchEvent(PanelType::Game);
    EXPECT_FALSE(retry_->gameObject()->activeSelf());
    EXPECT_FALSE(skip_->gameObject()->activeSelf());

    struct Case {
        int retries;
        bool skipShown;
    };
    for (const Case& c : {Case{1, false}, Case{2, true}, Case{5, true}}) {
        // Opening the panel again hides both buttons. Without it the skip button shown for 2
        // retries would still be up for 5, and that case would prove nothing.
        switcher_->SwitchEvent(PanelType::Game);
        game_->UpdateRetryButtonState(true);
        ASSERT_TRUE(retry_->gameObject()->activeSelf());
        // Retrying puts the retry button away in each case, while the skip button appears from the
        // second retry on: 1 keeps it hidden, 2 and 5 show it.
        switcher_->GetPanel<GamePanel>(PanelType::Game)->OnRetryed(c.retries);
        EXPECT_FALSE(retry_->gameObject()->activeSelf()) << c.retries;
        EXPECT_EQ(skip_->gameObject()->activeSelf(), c.skipShown) << c.retries;
    }
    game_->UpdateRetryButtonState(false);
    EXPECT_FALSE(retry_->IsActive());
}

TEST_F(TavrinPanels, OfTwoPanelsOfOneTypeTheLaterInSceneOrderIsRegistered) {
    // Created under the same root after the first title, so it is the later one in scene order. It
    // has to exist before Start, when the panels are registered.
    CountingPanel* second = MakePanel<CountingPanel>("Title2", PanelType::Title);
    Start();
    EXPECT_EQ(switcher_->GetPanel(PanelType::Title), second);
    const int first = title_->activations;
    const int later = second->activations;
    switcher_->SwitchEvent(PanelType::Title);
    EXPECT_EQ(title_->activations, first) << "the earlier one never takes part";
    // Even the switch made by the manager at start went to the second panel.
    EXPECT_EQ(title_->activations, 0);
    EXPECT_EQ(second->activations, later + 1);
}

TEST_F(TavrinPanels, InactivePanelsAreWokenAndOnlyActivePartsAreCollected) {
    // Deactivated by itself, so activating the scene would not bring it back; the switcher has to
    // wake it in order to register it.
    clear_->gameObject()->SetActive(false);
    ImageParts* hidden = ImagePart<ImageParts>("Hidden", title_->transform());
    hidden->gameObject()->SetActive(false);
    Start();
    EXPECT_TRUE(clear_->gameObject()->activeSelf());
    EXPECT_EQ(switcher_->GetPanel(PanelType::LevelClear), clear_);
    // The one part left is the logo from SetUp.
    EXPECT_EQ(title_->PartsList().size(), 1u) << "a part inactive at creation is not the panel's";

    // Placed on the canvas first, so the new parent below can only come from AddParts. Hiding the
    // title then shows that the part now follows the panel.
    ImageParts* added = ImagePart<ImageParts>("Added", canvas());
    switcher_->AddParts(PanelType::Title, added);
    EXPECT_EQ(added->transform()->parent(), title_->transform());
    switcher_->HideEvent(PanelType::Title);
    EXPECT_FALSE(added->gameObject()->activeSelf());
}

TEST_F(TavrinPanels, AskingForAPanelAsTheWrongClassIsAnErrorAndGivesNothing) {
    Start();
    LogCapture log;
    // The level-clear panel exists but is a CountingPanel. The typed lookup checks the class and
    // answers null with an error instead of handing out a wrong pointer.
    EXPECT_EQ(switcher_->GetPanel<GamePanel>(PanelType::LevelClear), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LevelClear panel is not a GamePanel"));
    EXPECT_EQ(switcher_->GetPanel<GamePanel>(PanelType::Game), game_);
}

TEST_F(TavrinPanels, BoundButtonsReachTheSwitcherThroughThePanel) {
    Start();
    PersistentEvent click;
    // The calls run in list order: the level-clear panel is shown, then the switch to the game
    // hides it. In reverse order both would remain.
    click.calls.push_back(Call(clear_, "Show"));
    click.calls.push_back(Call(game_, "Switch"));
    click.Invoke();
    EXPECT_EQ(Shown(), std::vector<std::string>{"Game"});
    click.calls = {Call(game_, "NoSuchMethod")};
    LogCapture log;
    click.Invoke();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has no bound method NoSuchMethod"));
}

// Has no manager, so the title is not switched to until the test does it.
class TavrinTitlePanel : public FrameworkUITest {};

TEST_F(TavrinTitlePanel, WindowIsHiddenAndLetsTouchesThroughOnEveryActivation) {
    GameObject* root = Rect("PanelSwitcher", canvas());
    // As in the fixture above, the scene stays inactive until the window is assigned and the saved
    // level is set.
    root->SetActive(false);
    GameObject* go = Rect("Title", root->transform());
    auto* title = go->AddComponent<TitlePanel>();
    ImageParts* window = ImagePart<ImageParts>("Window", go->transform());
    title->window = window;
    auto* switcher = root->AddComponent<PanelSwitcher>();
    // Must be set before the first frame, because the panel reads the level then.
    level = 11;
    root->SetActive(true);
    Frames(1);
    EXPECT_EQ(title->CurrentLevel(), 11) << "read at the first frame";
    switcher->SwitchEvent(PanelType::Title);
    EXPECT_TRUE(title->IsActive());
    // The window is put away in three ways: its object is inactive, its image is not drawn, and
    // the image is no target for touches, so it cannot catch them.
    EXPECT_FALSE(window->gameObject()->activeSelf());
    EXPECT_FALSE(window->MyImage()->enabled());
    EXPECT_FALSE(window->MyImage()->raycastTarget());
}
