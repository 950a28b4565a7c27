/*
 * A skip button is driven through the stage manager and the ad manager, with a placeholder ad
 * network in place of a real one. A tap opens the rewarded placeholder, closing it pays the
 * reward, and the reward clears the current stage so that the next one follows. Time passes in
 * frames, 60 to the second, so the button's 4 s countdown is 240 frames. SetUp has to prepare ads,
 * tables and the saved level before the stages are created.
 */
#include "game/stages/SkipButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/panels/GamePanel.h"
#include "game/stages/StageFixtures.h"
#include "game/stages/StageTestSupport.h"
#include "game/stages/ThisStageManager.h"
#include "services/ads/AdManager.h"
#include "services/ads/DummyAdMediation.h"
#include "services/ads/DummyAdsScreen.h"
#include "services/ads/MaxSdkAds.h"
#include "services/app/EncryptedPrefs.h"
#include "services/app/MainThreadActionContainer.h"

namespace {

using Lumetta::Ads::AdManager;
using namespace stagetest;

// One level of three two-pin stages, the placeholder ads and a skip button.
class SkipTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Actions left in the queue by an earlier test would otherwise run in this test's first
        // frames.
        Lumetta::MainThreadActionContainer::DiscardPending();
        // A fresh ad manager from its settings asset.
        engine::Resources::UnloadAll();
        AdManager::ForgetInstance();
        // The first hook answers true and the second does nothing, so the ads start without a
        // consent flow.
        AdManager::SetConsentHooks({[] { return true; }, [] {}});
        table_ = std::make_unique<LevelTable>();
        LevelInfo info(1, 3);
        info.distance = 30;
        // The stages are named S0, S1 and S2; the tests tell by name how far a skip has moved.
        for (int s = 0; s < 3; ++s) info.stageList.emplace_back(MakeStageTemplate("S" + std::to_string(s), 2));
        // Added once its stages are in, because push_back stores a copy and later changes to info
        // would not reach the table.
        table_->levelInfoList().push_back(info);
        bonus_ = std::make_unique<LevelTable>();
        bonus_->levelType = LevelType::Bonus;

        AdManager& ads = *AdManager::Instance();
        // The network is set up before its ad units, and the frame after them lets the work they
        // queued run.
        ads.InitAdMediation();
        ads.InitAdUnits();
        Frames(1);

        // The table's one level is at index 0, so the saved level must match before the stage
        // manager reads it.
        Lumetta::IOUtility::EncryptedPrefs::SaveEncryptedInt("CurrentLevel", 0);
        StageSlider* slider = Place<StageSlider>("CameraRig", [](StageSlider& s) {
            s.movementCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        });
        manager_ = Place<ThisStageManager>("ThisStageManager", [&](ThisStageManager& m) {
            m.normalLevelTable = table_.get();
            m.bonusLevelTable = bonus_.get();
            m.stageSlider = slider;
        });
        // Called after Place has filled in the tables and the slider, which creating a stage
        // depends on.
        manager_->CreateStage();
        button_ = MakeUi<SkipButton>("SkipButton");
        hider_ = MakeUi<SkipButtonHider>("SkipButtonHider");
        hider_->skipButton = button_;
        // Every test begins with the button hidden.
        button_->Deactivate();
    }
    void TearDown() override {
        GameTest::TearDown();
        Lumetta::MainThreadActionContainer::DiscardPending();
        AdManager::ForgetInstance();
        AdManager::ResetConsentHooks();
        engine::Resources::UnloadAll();
        // The stage manager holds raw pointers to both tables, so they are freed after the scene
        // has been torn down.
        table_.reset();
        bonus_.reset();
    }

    template <class T>
    static T* MakeUi(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Image>();
        return go->AddComponent<T>();
    }
    // Adding 0.5 rounds to the nearest frame: 0.6 s is 36 frames even if the float product lands
    // just below 36.
    static void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    static Lumetta::Ads::DummyAdsScreen* Screen() {
        // The result is null when the ad manager runs another network or none, so tests that
        // dereference it rely on the placeholder.
        auto* dummy = dynamic_cast<Lumetta::Ads::DummyAdMediation*>(AdManager::Instance()->adMediation());
        return dummy ? dummy->dummy() : nullptr;
    }
    // The player taps the button.
    void Tap() {
        // Calls the click handler directly, so no hit testing or pointer position is involved.
        engine::PointerEventData e;
        button_->OnPointerClick(e);
        Frames(1);
    }
    // The player closes the rewarded placeholder after watching it.
    static void WatchTheVideo() {
        // Hiding the placeholder counts as having watched it; the two frames give the reward time
        // to reach the button.
        AdManager::Instance()->HideRewardBasedVideo();
        Frames(2);
    }

    std::unique_ptr<LevelTable> table_;
    std::unique_ptr<LevelTable> bonus_;
    ThisStageManager* manager_ = nullptr;
    SkipButton* button_ = nullptr;
    SkipButtonHider* hider_ = nullptr;
};

TEST_F(SkipTest, TheGamePanelOffersTheButtonFromTheSecondRetryOfAStage) {
    GamePanel* panel = MakeUi<GamePanel>("GamePanel");
    panel->skipButton = button_;
    // The first retry must not offer the button; the second shows it and starts its countdown.
    panel->OnRetryed(1);
    EXPECT_FALSE(button_->IsActive());
    panel->OnRetryed(2);
    EXPECT_TRUE(button_->IsActive());
    EXPECT_TRUE(button_->gameObject()->activeSelf());
    EXPECT_TRUE(button_->IsCounting());
}

TEST_F(SkipTest, AWatchedVideoSkipsTheStageAndTheNextFollowsAtOnce) {
    Stage* first = manager_->CurrentStage();
    ASSERT_NE(first, nullptr);
    button_->Activate();
    Tap();
    ASSERT_TRUE(Screen()->IsShown());
    // The title tells the rewarded placeholder from other kinds of ad.
    EXPECT_EQ(Screen()->TitleText(), "Dummy Rewarded Ad");
    // Nothing is skipped before the video closes.
    EXPECT_EQ(manager_->NextStage(), first);
    WatchTheVideo();
    EXPECT_TRUE(first->IsCleared());
    ASSERT_NE(manager_->NextStage(), first);
    EXPECT_EQ(manager_->NextStage()->gameObject()->name(), "S1");
    EXPECT_FALSE(button_->IsActive());

    // A second tap on the hidden button is not possible; a stray success skips nothing more.
    Stage* next = manager_->NextStage();
    // No tap or video came before this call, so the stage must stay at S1 and not move on to S2.
    button_->OnSuccess();
    EXPECT_EQ(manager_->NextStage(), next);
}

TEST_F(SkipTest, AFailedVideoLeavesTheStageAndTheButtonAsTheyWere) {
    // With rewarded video switched off the tap opens nothing, which stands for a failed ad.
    AdManager::Instance()->usesRewardBasedVideo = false;
    Stage* first = manager_->CurrentStage();
    button_->Activate();
    Tap();
    EXPECT_FALSE(Screen()->IsShown());
    EXPECT_FALSE(first->IsCleared());
    EXPECT_EQ(manager_->NextStage(), first);
    EXPECT_TRUE(button_->IsActive());
    // It still hides itself when its time is up.
    Seconds(3.5f);
    // The tap's frame plus 210 makes 211, still short of 240. The 36 frames that follow bring it
    // to 247, past the limit.
    EXPECT_TRUE(button_->IsActive());
    Seconds(0.6f);
    EXPECT_FALSE(button_->IsActive());
    EXPECT_FALSE(first->IsCleared());
}

TEST_F(SkipTest, TheButtonHidesAfterFourSecondsCountedFromItsLatestShowing) {
    button_->Activate();
    Seconds(3.0f);
    button_->Activate();
    Seconds(3.0f);
    // 360 frames have passed since the first showing but 180 since the second, so a countdown that
    // had not restarted would have hidden the button by now. Another 66 frames make 246.
    EXPECT_TRUE(button_->IsActive()) << "the countdown started again";
    Seconds(1.1f);
    EXPECT_FALSE(button_->IsActive());
    EXPECT_FALSE(button_->IsCounting());
}

TEST_F(SkipTest, ATouchOnThePlayAreaHidesTheButtonAtOnceAndStopsItsCountdown) {
    button_->Activate();
    Seconds(1.0f);
    engine::PointerEventData press;
    hider_->OnPointerDown(press);
    EXPECT_FALSE(button_->IsActive());
    EXPECT_FALSE(button_->IsCounting());
    // Shown again, it counts its full 4 s from then.
    button_->Activate();
    // 234 frames fall just short of 240. Had the earlier 60 still counted, the total of 294 would
    // have hidden the button.
    Seconds(3.9f);
    EXPECT_TRUE(button_->IsActive());
    hider_->OnPointerDown(press);
    EXPECT_FALSE(button_->IsActive());
}

TEST_F(SkipTest, AVideoPaidAfterTheButtonTimedOutStillSkipsTheStageOnce) {
    Stage* first = manager_->CurrentStage();
    button_->Activate();
    Tap();
    // The player watches longer than the button's 4 s.
    Seconds(4.5f);
    // 270 frames exceed the countdown, so the button hides while the video is still open.
    EXPECT_FALSE(button_->IsActive());
    WatchTheVideo();
    EXPECT_TRUE(first->IsCleared());
    EXPECT_EQ(manager_->NextStage()->gameObject()->name(), "S1");
    // Closing again with no new tap must not pay twice, or the stage would be S2.
    WatchTheVideo();
    EXPECT_EQ(manager_->NextStage()->gameObject()->name(), "S1");
}

}  // namespace
