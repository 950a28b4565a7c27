/*
 * Checks when the title panel shows its cross-promotion spot: not up to level 10, on each showing
 * of the title past it, and not at all if the clip is missing. Build puts together a title with
 * the spot from its template under a switcher, lets frames run and switches to the title, so a
 * test starts from the finished result. The log is captured before Build because the messages of
 * interest are written while it runs. The ad manager is a single shared instance holding the
 * promoted apps, so it is dropped before and after a test.
 */
#include "framework/panels/TitlePanel.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Rect.h"
#include "engine/core/Resources.h"
#include "framework/FrameworkUITestSupport.h"
#include "framework/panels/PanelSwitcher.h"
#include "services/app/CrossPromotionAdManager.h"
#include "services/app/CrossPromotionAdPlayer.h"

namespace {

using Lumetta::CrossPromotionAdManager;
using Lumetta::CrossPromotionAdPlayer;
using Tavrin::PanelSwitcher;
using Tavrin::TitlePanel;

// The title panel with the shipped spot, promoting one app with this clip.
class TitleCrossPromotionTest : public fwtest::FrameworkUITest {
protected:
    void SetUp() override {
        FrameworkUITest::SetUp();
        // Drops an instance that an earlier test may have left, so that Build fills in the
        // settings of a fresh one.
        CrossPromotionAdManager::ForgetInstance();
    }
    void TearDown() override {
        CrossPromotionAdManager::ForgetInstance();
        FrameworkUITest::TearDown();
    }
    // The order matters: the saved level and the promoted app are in place before the panel and
    // the spot exist, and the spot is handed to the title before the switcher is added and any
    // frame runs.
    void Build(int savedLevel, const std::string& clip) {
        level = savedLevel;
        Lumetta::CrossPromotionAdSetting entry;
        entry.AppTitleText = "Rope Drop";
        entry.AppIdentifier = "com.lumetta.ropedrop";
        entry.VideoClip = clip;
        CrossPromotionAdManager::Instance()->availableCrossPromotionAdSettings = {entry};
        engine::GameObject* switcher = Rect("PanelSwitcher", canvas());
        engine::GameObject* titleObject = Rect("Title", switcher->transform());
        title = titleObject->AddComponent<TitlePanel>();
        title->panelType = PanelType::Title;
        engine::GameObject* copy = engine::Object::Instantiate(engine::Resources::LoadTemplate("ui/CrossPromotionAd"));
        ASSERT_NE(copy, nullptr);
        copy->transform()->SetParent(titleObject->transform(), false);
        spot = copy->GetComponent<CrossPromotionAdPlayer>();
        title->crossPromotion.Reset(spot);
        // Added once the title and its spot hang below it, so the panel is there to be registered
        // when the frames run.
        switcher->AddComponent<PanelSwitcher>();
        // Gives the scene time to start up before the switch. The two frames after the switch let
        // the spot react to the title being shown.
        Frames(20);
        PanelSwitcher::Instance()->SwitchEvent(PanelType::Title);
        Frames(2);
    }
    TitlePanel* title = nullptr;
    CrossPromotionAdPlayer* spot = nullptr;
};

TEST_F(TitleCrossPromotionTest, UpToLevelTenTheTitleNeverShowsTheSpot) {
    engine::LogCapture log;
    // 10 is the last level without the spot; the next test uses 11, the first with it.
    Build(10, "Video/PromoRopeDrop.webm");
    EXPECT_TRUE(title->IsActive());
    EXPECT_FALSE(spot->IsShown());
    // The spot could have been shown and hidden again by now, so the log is checked for a showing
    // as well.
    EXPECT_FALSE(log.Contains("cross-promotion-ad for"));
}

TEST_F(TitleCrossPromotionTest, PastLevelTenItPlaysAndShowsOnEveryTitleActivation) {
    engine::LogCapture log;
    Build(11, "Video/PromoRopeDrop.webm");
    EXPECT_TRUE(log.Contains("cross-promotion-ad for Rope Drop shown"));
    EXPECT_TRUE(spot->IsShown());
    // Being shown is not enough: the player must have put at least one frame of the clip on
    // screen.
    EXPECT_GT(spot->videoPlayer()->framesShown(), 0);
    // Hiding the title takes the spot with it, and ShowEvent brings it back just as a switch does.
    PanelSwitcher::Instance()->HideEvent(PanelType::Title);
    EXPECT_FALSE(spot->IsShown());
    PanelSwitcher::Instance()->ShowEvent(PanelType::Title);
    EXPECT_TRUE(spot->IsShown());
}

TEST_F(TitleCrossPromotionTest, AMissingClipHidesTheSpotAndTheTitleGoesOn) {
    engine::LogCapture log;
    // The level is past the limit, so the missing clip is the one thing that can keep the spot
    // away.
    Build(11, "Video/NoSuchClip.webm");
    EXPECT_TRUE(title->IsActive());
    EXPECT_FALSE(spot->IsShown());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the spot is hidden"));
    // A missing clip counts as a warning and not as an error, since the title works without the
    // spot.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    // Showing the title again keeps the broken spot away.
    PanelSwitcher::Instance()->SwitchEvent(PanelType::Title);
    EXPECT_FALSE(spot->IsShown());
}

}  // namespace
