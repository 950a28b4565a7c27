/*
 * Plays a stage manager through clears, skips, retries, bonus loads and level ends, on small level
 * tables built in memory. SetUp fills the tables and silences the ads; Start then saves the level
 * index, places the slider and the manager and calls CreateStage. Whatever the load should find,
 * such as the IsBonusStage flag, is therefore saved before Start. Stages are cleared by telling
 * their pins that they fell, and time passes only through the frames a test runs. The derived
 * fixtures add the retry and skip buttons, or a game manager that counts how a level ends, and
 * both are in place before Start.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Vector3.h"
#include "engine/platform/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/GameManager.h"
#include "framework/panels/GamePanel.h"
#include "framework/panels/Panel.h"
#include "framework/panels/PanelSwitcher.h"
#include "framework/ui/ButtonParts.h"
#include "game/stages/LevelManager.h"
#include "game/stages/RetryButton.h"
#include "game/stages/StageFixtures.h"
#include "game/stages/StageTestSupport.h"
#include "game/stages/ThisStageManager.h"
#include "services/ads/AdManager.h"
#include "services/ads/Condition.h"
#include "services/app/EncryptedPrefs.h"

using gametest::GameTest;
using Lumetta::Ads::AdManager;
using Lumetta::IOUtility::EncryptedPrefs;
using namespace stagetest;

namespace {

// The step in x from one stage to the next: the second stage stands at 30 and the one after it is
// due at 60. The expected positions are written out as numbers below, so they change with this
// value.
constexpr int kDistance = 30;

// A normal table of `levels` rows of four stages ("L<row>S<stage>", two pins
// each) and a bonus table of two one-stage rows ("B<row>").
class StageManagerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The ad flow differs between development and release builds; these
        // tests describe the development one whatever the build type.
        wasDevelopment_ = engine::Application::isDevelopmentBuild();
        // The old value is kept first because the setting outlives the test; TearDown puts it
        // back.
        engine::Application::SetDevelopmentBuild(true);
        // No interstitial is due unless a test says so, and none can show:
        // consent stays undecided whatever an earlier test left decided (the
        // SDK stand-in and the consent answer live as long as the process).
        AdManager::ForgetInstance();
        AdManager::ConsentHooks undecided;
        undecided.isDecided = [] { return false; };
        // The request does nothing, so the question stays open and isDecided keeps answering false
        // for the whole test.
        undecided.requestDecision = [] {};
        AdManager::SetConsentHooks(std::move(undecided));
        // Set after ForgetInstance, so that the conditions land on the instance the test will use.
        // A test that wants an advertisement replaces one of the three.
        for (const char* key : {"StageClear", "StageClearWithRetry", "Retry"})
            AdManager::Instance()->SetConditionToShow(key, std::make_shared<Lumetta::Conditions::NonSatisfiedCondition>());
        normal_ = std::make_unique<LevelTable>();
        normal_->SetName("Normal");
        for (int row = 0; row < 3; ++row) {
            LevelInfo info(row + 1, 4);
            info.distance = kDistance;
            // Only the fourth stage of a row is Rich, so the colour type alone tells when the last
            // stage of a level has been built.
            for (int s = 0; s < 4; ++s)
                info.stageList.emplace_back(
                    MakeStageTemplate("L" + std::to_string(row) + "S" + std::to_string(s), 2, 0,
                                      s == 3 ? ::ColorType::Rich : ::ColorType::Normal));
            normal_->levelInfoList().push_back(info);
        }
        bonus_ = std::make_unique<LevelTable>();
        bonus_->levelType = LevelType::Bonus;
        // One stage per row means that a single clear ends a bonus level. Two rows are enough to
        // tell a repeated row from the first one.
        for (int row = 0; row < 2; ++row) {
            LevelInfo info(row, 1);
            info.stageList.emplace_back(MakeStageTemplate("B" + std::to_string(row), 3, 0, ::ColorType::Bonus));
            bonus_->levelInfoList().push_back(info);
        }
    }
    void TearDown() override {
        // The fixture owns the tables and the manager was given them through get(), so they are
        // released only after the base teardown has run.
        GameTest::TearDown();
        AdManager::ForgetInstance();
        AdManager::ResetConsentHooks();
        normal_.reset();
        bonus_.reset();
        engine::Application::SetDevelopmentBuild(wasDevelopment_);
    }

    // Puts a level into play and keeps the manager in manager_, which Current and ClearAndSlide
    // use without a null check, so it has to be called before them. The order matters: the level
    // is saved before the manager is placed, and the slider is placed first because the manager's
    // set-up stores slider_.
    ThisStageManager* Start(int level = 0) {
        EncryptedPrefs::SaveEncryptedInt("CurrentLevel", level);
        slider_ = Place<StageSlider>("CameraRig", [](StageSlider& s) {
            s.movementCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        });
        manager_ = Place<ThisStageManager>("ThisStageManager", [&](ThisStageManager& m) {
            m.normalLevelTable = normal_.get();
            m.bonusLevelTable = bonus_.get();
            m.stageSlider = slider_;
        });
        manager_->CreateStage();
        return manager_;
    }

    Stage* Current() const { return manager_->CurrentStage(); }
    std::string CurrentName() const { return Current() ? Current()->gameObject()->name() : "none"; }
    // Clears a stage without physics: each pin is told directly that it lies down, so the clear
    // happens inside this call and its immediate effects can be checked before any frame runs.
    static void KnockAll(Stage* stage) {
        for (TestPin* pin : PinsOf(stage)) pin->OnLyingDown();
    }
    // Runs whole frames at 60 a second. Adding 0.5 before the cast rounds to the nearest frame:
    // 1.7 s gives 102 frames even if the float product falls just under 102, where a bare cast
    // would lose one.
    static void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // Clears the stage in play and waits until the next one is in play.
    void ClearAndSlide() {
        KnockAll(Current());
        // The new stage is in play after the 0.75 s wait and 0.85 s of the slide, 1.6 s in all,
        // which leaves 0.1 s to spare. The rig itself moves until 1.75 s, so a test that checks
        // its final position has to wait a little longer.
        Seconds(1.7f);
    }

    std::unique_ptr<LevelTable> normal_;
    bool wasDevelopment_ = false;
    std::unique_ptr<LevelTable> bonus_;
    // This and manager_ are null until Start sets them.
    StageSlider* slider_ = nullptr;
    ThisStageManager* manager_ = nullptr;
};

}  // namespace

TEST_F(StageManagerTest, FirstLaunchPlaysTheFirstStageOfLevelZero) {
    ThisStageManager* m = Start();
    EXPECT_EQ(CurrentName(), "L0S0");
    // With no next stage under way, NextStage and CurrentStage are the same object. Tests below
    // use this to tell whether a new stage has been built.
    EXPECT_EQ(m->NextStage(), Current());
    EXPECT_EQ(m->StageId(), 0);
    EXPECT_EQ(m->MyLevelType(), LevelType::Normal);
    EXPECT_EQ(Current()->transform()->position(), engine::Vector3::zero);
    EXPECT_EQ(slider_->Distance(), kDistance);
    EXPECT_EQ(static_cast<TestStage*>(Current())->slides, 1) << "the first stage is in play at once";
    // Checks for the key itself and not for a false value: an ordinary load must not write the
    // flag at all.
    EXPECT_FALSE(EncryptedPrefs::HasEncryptedKey("IsBonusStage"));
}

TEST_F(StageManagerTest, StageIdsCountFourStagesPerLevel) {
    ThisStageManager* m = Start(5);
    // The id goes on counting past the end of the table, 5 * 4 + 0 = 20, while the row played is
    // folded back. Row 0 is left out of the repetition, so index 5 lands on row 2.
    EXPECT_EQ(m->StageId(), 20);
    EXPECT_EQ(CurrentName(), "L2S0") << "index 5 of three rows plays row 5 % 2 + 1";
}

// Clear → next stage built at once beside the rig → 0.75 s → 1 s slide whose
// completion comes at 0.85 s → the new stage is in play.
TEST_F(StageManagerTest, ClearedStageSlidesTheNextOneIn) {
    ThisStageManager* m = Start();
    // A Ref turns empty when its stage is destroyed, which the check near the end of this test
    // needs; a plain pointer could not show it.
    engine::Ref<Stage> first(Current());
    KnockAll(Current());
    Stage* next = m->NextStage();
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next, first.get());
    EXPECT_EQ(next->gameObject()->name(), "L0S1");
    EXPECT_EQ(next->transform()->position(), engine::Vector3(30, 0, 0));
    EXPECT_FALSE(m->CanRetry());

    Seconds(0.7f);
    EXPECT_EQ(slider_->transform()->position().x, 0.0f) << "the view waits 0.75 s";
    Seconds(0.15f);
    EXPECT_GT(slider_->transform()->position().x, 0.0f);
    // 1.5 s have now passed since the clear, just short of the 1.6 s at which the stages change
    // over. The next wait brings the total to 1.65 s, so the two checks enclose that moment.
    Seconds(0.65f);
    EXPECT_EQ(Current(), first.get()) << "not before 0.85 s of the slide";
    EXPECT_EQ(m->StageId(), 0);
    Seconds(0.15f);
    EXPECT_EQ(Current(), next);
    EXPECT_EQ(m->StageId(), 1);
    EXPECT_TRUE(m->CanRetry());
    EXPECT_EQ(static_cast<TestStage*>(next)->slides, 1);
    EXPECT_FALSE(first) << "the previous stage is gone";
    // At 1.95 s the full slide, which ends at 0.75 + 1 = 1.75 s, is over and the rig stands still
    // at the new stage.
    Seconds(0.3f);
    EXPECT_EQ(slider_->transform()->position(), engine::Vector3(30, 0, 0));
    EXPECT_EQ(slider_->GetNextStagePos(), engine::Vector3(60, 0, 0));
}

TEST_F(StageManagerTest, DueInterstitialAfterRetriesComesHalfASecondAfterTheClear) {
    ThisStageManager* m = Start();
    m->Retry();
    m->Retry();
    // After two retries the clear uses this placement, as the placement test below shows, so
    // making StageClear due instead would have no effect here.
    AdManager::Instance()->SetConditionToShow("StageClearWithRetry",
                                              std::make_shared<Lumetta::Conditions::SatisfiedCondition>());
    Stage* first = Current();
    KnockAll(first);
    // The next stage is held back while the advertisement is pending, so NextStage is still the
    // stage just cleared.
    EXPECT_EQ(m->NextStage(), first);
    Seconds(0.45f);
    EXPECT_EQ(m->NextStage(), first) << "the advertisement waits 0.5 s";
    // 0.55 s after the clear, past the 0.5 s delay. Consent is undecided, so nothing can be shown
    // and the flow has to go on by itself.
    Seconds(0.1f);
    EXPECT_NE(m->NextStage(), first) << "a failed advertisement continues as a shown one";
}

TEST_F(StageManagerTest, SkippedStageBuildsTheNextAtOnce) {
    ThisStageManager* m = Start();
    Stage* first = Current();
    first->SkipStage();
    ASSERT_NE(m->NextStage(), first);
    EXPECT_EQ(m->NextStage()->gameObject()->name(), "L0S1");
    // If this skip counted again, L0S2 would be built while L0S1 is still waiting to slide in.
    first->SkipStage();
    EXPECT_EQ(m->NextStage()->gameObject()->name(), "L0S1") << "a second skip does nothing";
}

TEST_F(StageManagerTest, RetryRebuildsTheStageInPlace) {
    ThisStageManager* m = Start();
    // Moving on one stage first gives the checks something to find: a rebuild at the origin or a
    // reset id would look right on the first stage.
    ClearAndSlide();
    engine::Ref<Stage> old(Current());
    // Taken before the retry, since afterwards Current() is the new stage with pins of its own.
    // They are read before the next frame, by the end of which the old stage is gone.
    auto oldPins = PinsOf(Current());
    m->Retry();
    EXPECT_EQ(oldPins[0]->retries, 1) << "the old targets hear of the retry before they go";
    ASSERT_NE(Current(), old.get());
    EXPECT_EQ(CurrentName(), "L0S1");
    EXPECT_EQ(Current()->transform()->position(), engine::Vector3(30, 0, 0));
    EXPECT_EQ(m->NextStage(), Current());
    EXPECT_EQ(m->RetryCount(), 1);
    EXPECT_EQ(m->StageId(), 1) << "the stage id does not change";
    Frames(1);
    EXPECT_FALSE(old);
    EXPECT_EQ(Current()->RemainTargetCount(), 2);
}

TEST_F(StageManagerTest, RetryCountsPerStageAndInTotal) {
    ThisStageManager* m = Start();
    // The placement is decided by whether retries were used: none yet, so the plain one.
    EXPECT_STREQ(m->StageClearPlacement(), "StageClear");
    m->Retry();
    m->Retry();
    EXPECT_EQ(m->RetryCount(), 2);
    EXPECT_EQ(m->TotalRetryCount(), 2);
    EXPECT_TRUE(m->UsedRetry());
    EXPECT_STREQ(m->StageClearPlacement(), "StageClearWithRetry");
    ClearAndSlide();
    EXPECT_EQ(m->RetryCount(), 0) << "each stage counts its own retries";
    EXPECT_EQ(m->TotalRetryCount(), 2);
}

TEST_F(StageManagerTest, RetryDuringASlideDoesNothing) {
    ThisStageManager* m = Start();
    KnockAll(Current());
    Stage* before = Current();
    // 1 s after the clear the view is 0.25 s into its slide, and the cleared stage stays the
    // current one until 1.6 s. A retry here would rebuild a stage that is about to leave.
    Seconds(1.0f);
    m->Retry();
    EXPECT_EQ(Current(), before);
    EXPECT_EQ(m->RetryCount(), 0);
    EXPECT_EQ(m->TotalRetryCount(), 0);
}

TEST_F(StageManagerTest, NextStageColourTypeFollowsTheStageBeingBuilt) {
    ThisStageManager* m = Start();
    EXPECT_EQ(m->NextStageColorType(), ::ColorType::Normal);
    ClearAndSlide();
    ClearAndSlide();
    // Two slides have put the third stage in play. Clearing it builds the fourth while the third
    // is still current, so the colour type must come from the stage being built.
    KnockAll(Current());
    EXPECT_EQ(m->NextStageColorType(), ::ColorType::Rich) << "the fourth stage is built";
    Seconds(1.7f);
    m->Retry();
    EXPECT_EQ(m->NextStageColorType(), ::ColorType::Rich) << "kept through a retry";
}

TEST(StageManagerBonusRule, FollowsTheStageIdOfTheLevelsLastStage) {
    for (int level = 0; level < 12; ++level) {
        // The id of the last of a level's four stages. Level index 2 gives 11, and (11 + 1) % 12
        // is 0, so it earns a bonus; level index 3 gives 15, and 16 % 12 is 4, so it does not.
        const bool earns = ThisStageManager::EarnsBonusStage(level * 4 + 3);
        EXPECT_EQ(earns, level == 2 || level == 5 || level == 8 || level == 11) << "level index " << level;
    }
}

TEST_F(StageManagerTest, EndOfLevelIndexTwoEarnsABonusLevel) {
    ThisStageManager* m = Start(2);
    // Three slides lead from id 8 to id 11, the last stage. That one is only knocked down, because
    // the flag is saved by the clear itself and not after a slide.
    for (int s = 0; s < 3; ++s) ClearAndSlide();
    EXPECT_EQ(m->StageId(), 11);
    EXPECT_FALSE(EncryptedPrefs::LoadEncryptedBool("IsBonusStage", false));
    KnockAll(Current());
    EXPECT_TRUE(EncryptedPrefs::LoadEncryptedBool("IsBonusStage", false));
}

TEST_F(StageManagerTest, EndOfLevelIndexOneEarnsNothing) {
    Start(1);
    for (int s = 0; s < 3; ++s) ClearAndSlide();
    KnockAll(Current());
    // The last id is 1 * 4 + 3 = 7, and 8 % 12 is not 0. The key must be missing altogether, not
    // just hold false.
    EXPECT_FALSE(EncryptedPrefs::HasEncryptedKey("IsBonusStage"));
}

TEST_F(StageManagerTest, BonusLoadBuildsTheNextBonusLevelAndAdvancesAtOnce) {
    EncryptedPrefs::SaveEncryptedBool("IsBonusStage", true);
    EncryptedPrefs::SaveEncryptedInt("BonusStageId", 3);
    ThisStageManager* m = Start(3);
    EXPECT_EQ(m->MyLevelType(), LevelType::Bonus);
    EXPECT_EQ(CurrentName(), "B1") << "index 3 of two rows plays row 3 % 1 + 1";
    EXPECT_EQ(m->StageId(), 3);
    // The default is true, so false can only come from a stored value: the load has used the flag
    // up, and a restart would not play the bonus again.
    EXPECT_FALSE(EncryptedPrefs::LoadEncryptedBool("IsBonusStage", true));
    // The saved id moves on at load, without waiting for a clear, while StageId still names the
    // bonus level being played, 3.
    EXPECT_EQ(EncryptedPrefs::LoadEncryptedInt("BonusStageId", 0), 4);
    EXPECT_EQ(m->BonusStageCount(), 4);
    EXPECT_EQ(m->NextStageColorType(), ::ColorType::Bonus);
}

TEST_F(StageManagerTest, FirstBonusLevelPlaysRowZero) {
    EncryptedPrefs::SaveEncryptedBool("IsBonusStage", true);
    // No BonusStageId is saved, so the count starts from 0 and the load leaves 1 for the next
    // bonus.
    ThisStageManager* m = Start(3);
    EXPECT_EQ(CurrentName(), "B0");
    EXPECT_EQ(m->StageId(), 0);
    EXPECT_EQ(EncryptedPrefs::LoadEncryptedInt("BonusStageId", 0), 1);
}

TEST_F(StageManagerTest, BonusLevelEndsWithoutEarningAnotherBonus) {
    EncryptedPrefs::SaveEncryptedBool("IsBonusStage", true);
    EncryptedPrefs::SaveEncryptedInt("BonusStageId", 11);  // (11 + 1) % 12 == 0
    Start(0);
    KnockAll(Current());
    // The load cleared the flag and the clear must not set it again, although id 11 would earn a
    // bonus on a normal level. The default of true rules out a key that is merely missing.
    EXPECT_FALSE(EncryptedPrefs::LoadEncryptedBool("IsBonusStage", true));
}

TEST_F(StageManagerTest, PickupsAreRememberedForTheLevel) {
    ThisStageManager* m = Start();
    EXPECT_FALSE(m->HasChestKey());
    m->GetChestKey();
    m->GetLuckyBox();
    // The pickups happen in the first stage and are read in the second, so they must belong to the
    // manager and not to a stage that has been destroyed.
    ClearAndSlide();
    EXPECT_TRUE(m->HasChestKey());
    EXPECT_TRUE(m->HasLuckyBox());
    EXPECT_TRUE(m->CanHideLuckyBox());
}

namespace {

// The game panel's retry and skip buttons, as the scene places them.
class StageRetryFlow : public StageManagerTest {
protected:
    void SetUp() override {
        StageManagerTest::SetUp();
        engine::GameObject* root = engine::GameObject::Create("PanelSwitcher");
        // The tree is put together while its root is inactive and switched on only once the panel
        // type and both buttons are set, so activation meets a complete panel.
        root->SetActive(false);
        root->AddComponent<Tavrin::PanelSwitcher>();
        engine::GameObject* panelObject = engine::GameObject::Create("GamePanel");
        panelObject->transform()->SetParent(root->transform(), false);
        panelObject->AddComponent<engine::RectTransform>();
        panel_ = panelObject->AddComponent<GamePanel>();
        panel_->panelType = PanelType::Game;
        retry_ = Button<RetryButton>("Retry", panelObject);
        skip_ = Button<Tavrin::ButtonParts>("Skip", panelObject);
        panel_->retryButton = retry_;
        panel_->skipButton = skip_;
        root->SetActive(true);
        Frames(1);
        Tavrin::PanelSwitcher::Instance()->ShowEvent(PanelType::Game);
    }
    // Makes a child object that has its rectangle and image before T is added, and returns the T
    // component.
    template <class T>
    static T* Button(const char* name, engine::GameObject* parent) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Image>();
        return go->AddComponent<T>();
    }
    // Reads the button's own active flag, so the result does not depend on whether the panel above
    // it is shown.
    static bool Shown(Tavrin::UIParts* part) { return part->gameObject()->activeSelf(); }

    GamePanel* panel_ = nullptr;
    RetryButton* retry_ = nullptr;
    Tavrin::ButtonParts* skip_ = nullptr;
};

}  // namespace

TEST_F(StageRetryFlow, SpentBallShowsRetryAndTheSecondRetryOffersTheSkip) {
    ThisStageManager* m = Start();
    EXPECT_FALSE(Shown(retry_));
    Current()->OnStoppedBall();
    EXPECT_TRUE(Shown(retry_)) << "no judged body is left in play";
    retry_->OnClick();
    EXPECT_EQ(m->RetryCount(), 1);
    EXPECT_FALSE(Shown(retry_));
    EXPECT_FALSE(Shown(skip_)) << "not on the first retry";
    // The other way to spend the ball: leaving the frame must bring the button back just as
    // stopping did. Current() is asked again because the retry replaced the stage.
    Current()->OnFrameOutBall();
    EXPECT_TRUE(Shown(retry_));
    retry_->OnClick();
    EXPECT_EQ(m->RetryCount(), 2);
    EXPECT_TRUE(Shown(skip_)) << "from the second retry on";
}

TEST_F(StageRetryFlow, ClearHidesTheRetryButton) {
    Start();
    Current()->OnStoppedBall();
    ASSERT_TRUE(Shown(retry_));
    KnockAll(Current());
    EXPECT_FALSE(Shown(retry_));
}

namespace {

// Replaces both ways a level can end with counters, so no scene is loaded and a test can read
// which way the stage manager took.
class LevelEndGameManager : public Tavrin::GameManager {
public:
    void LevelClear() override { ++levelClears; }
    void TransNextLevel() override { ++nextLevels; }
    int levelClears = 0;
    int nextLevels = 0;
};

// Tests call Panels, if they need any, then Game, Start and PlayLevel, in that order. Leaving
// Panels out is how a test gets a game without a level clear screen.
class StageLevelEnd : public StageManagerTest {
protected:
    // The game manager takes the panel switcher there is when it is made.
    void Game() { game_ = engine::GameObject::Create("GameManager")->AddComponent<LevelEndGameManager>(); }
    // A panel switcher holding a panel of each type given.
    void Panels(std::initializer_list<PanelType> types) {
        engine::GameObject* root = engine::GameObject::Create("PanelSwitcher");
        root->SetActive(false);
        root->AddComponent<Tavrin::PanelSwitcher>();
        for (PanelType type : types) {
            engine::GameObject* go = engine::GameObject::Create(engine::EnumName(type));
            go->transform()->SetParent(root->transform(), false);
            go->AddComponent<engine::RectTransform>();
            go->AddComponent<Tavrin::Panel>()->panelType = type;
        }
        root->SetActive(true);
        Frames(1);
    }
    // Plays a normal level from its first stage to its end. The last stage is only knocked down,
    // since no further stage slides in, and the tests read the outcome straight away.
    void PlayLevel() {
        for (int s = 0; s < 3; ++s) ClearAndSlide();
        KnockAll(Current());
    }

    LevelEndGameManager* game_ = nullptr;
};

}  // namespace

ENGINE_REGISTER_TYPE(LevelEndGameManager)

TEST_F(StageLevelEnd, LevelClearScreenTakesOverWhenThereIsOne) {
    Panels({PanelType::Game, PanelType::LevelClear});
    Game();
    Start(1);
    PlayLevel();
    EXPECT_EQ(game_->levelClears, 1);
    EXPECT_EQ(game_->nextLevels, 0);
    // LevelClear is only counted here, so nothing has raised the level; had the stage manager done
    // it too, this would read 2.
    EXPECT_EQ(Tavrin::LevelManager::Instance()->CurrentLevel(), 1) << "the screen raises the level";
}

TEST_F(StageLevelEnd, WithoutALevelClearScreenTheNextLevelLoadsAtOnce) {
    Game();
    Start(1);
    PlayLevel();
    EXPECT_EQ(game_->levelClears, 0);
    EXPECT_EQ(game_->nextLevels, 1);
    // With no screen to raise the level, the stage manager does it itself, from 1 to 2.
    EXPECT_EQ(EncryptedPrefs::LoadEncryptedInt("CurrentLevel", 0), 2);
}

TEST_F(StageLevelEnd, WonBonusLevelLeavesTheLevelAsItIs) {
    EncryptedPrefs::SaveEncryptedBool("IsBonusStage", true);
    Game();
    Start(3);
    // A bonus level has a single stage, so this one clear ends it.
    KnockAll(Current());
    EXPECT_EQ(game_->nextLevels, 1);
    EXPECT_EQ(EncryptedPrefs::LoadEncryptedInt("CurrentLevel", 0), 3);
}

TEST_F(StageLevelEnd, LuckyBoxLeadsToTheBoxRoomFirst) {
    Panels({PanelType::Game, PanelType::LevelClear, PanelType::BoxRoom});
    Game();
    ThisStageManager* m = Start(1);
    m->GetLuckyBox();
    PlayLevel();
    // The level clear panel exists as well, so a count of zero shows that the box room goes before
    // it.
    EXPECT_EQ(game_->levelClears, 0);
    EXPECT_TRUE(Tavrin::PanelSwitcher::Instance()->GetPanel(PanelType::BoxRoom)->gameObject()->activeSelf());
}

// The fixed steps (50 a second) do not divide the frames (60 a second): a
// stage used to meet its steps at frames that depended on how many frames
// ran before it, so the same stroke gave another fall in play than in the
// level checker. Every way into play now starts on the same step grid.
TEST_F(StageManagerTest, AStageMeetsItsPhysicsStepsAtTheSameFramesWhateverRanBefore) {
    // Runs frames until another stage is current, 300 at most so that a stage that never changes
    // fails the test instead of hanging it. After a retry the stage has already changed and no
    // frame is run.
    auto untilReplaced = [this](Stage* old) {
        for (int guard = 0; Current() == old && guard < 300; ++guard) Frames(1);
        ASSERT_NE(Current(), old);
    };
    auto stepsAfter = [] {
        std::vector<int> steps;
        // Six frames carry five steps, so one frame in six has none. Twelve frames cover that
        // pattern twice and show where the empty frame falls.
        for (int i = 0; i < 12; ++i) {
            Frames(1);
            steps.push_back(engine::Runtime::Get().fixedStepsLastFrame());
        }
        return steps;
    };
    ThisStageManager* m = Start();
    Frames(1);
    Stage* played = Current();
    KnockAll(played);
    untilReplaced(played);
    const std::vector<int> slidIn = stepsAfter();
    // The twelve recorded frames are two whole patterns, so waiting one to five more puts each
    // retry at a different point of the six-frame pattern. A stage that kept the running grid
    // would then show its steps shifted.
    for (int waited = 1; waited <= 5; ++waited) {
        Frames(waited);
        Stage* old = Current();
        m->Retry();
        untilReplaced(old);
        EXPECT_EQ(stepsAfter(), slidIn) << "rebuilt by a retry after " << waited << " more frames";
    }
}
