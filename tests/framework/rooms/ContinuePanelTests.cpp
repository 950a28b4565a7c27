// The continue screen over the placeholder ads: the revive offer drains on
// the unscaled clock, and every outcome of either ad leads on, to a continue,
// the way back to the title or a retry.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/GameManager.h"
#include "framework/rooms/ContinuePanel.h"
#include "framework/rooms/ContinueSystem.h"
#include "framework/rooms/ReviveGauge.h"
#include "framework/ui/ImageParts.h"
#include "services/ads/AdTestSupport.h"
#include "services/ads/DummyAdMediation.h"
#include "services/ads/DummyAdsScreen.h"

namespace {

using Lumetta::Ads::AdManager;

// Counts the steps the screen asks for instead of reloading.
class StepCounter : public Tavrin::GameManager {
public:
    // Neither override calls the base, so a test sees how often a step was asked for and the scene
    // stays as it is.
    void Continue() override { ++continues; }
    void Retry() override { ++retries; }
    int continues = 0;
    int retries = 0;
};

class ContinuePanelTest : public adstest::AdTest {
protected:
    // The panel's object is inactive while its components and children are put together, and is
    // activated last, so that the components wake with the gauge, the title and titleTransfer in
    // place. The step counter is created first, to stand as the game manager before the panel can
    // ask for a step.
    void SetUp() override {
        AdTest::SetUp();
        game = engine::GameObject::Create("GameManager")->AddComponent<StepCounter>();
        engine::GameObject* go = Ui("ContinuePanel", nullptr);
        go->SetActive(false);
        // The clock and the panel share one object; the tests press the buttons through the clock
        // and read the results from the panel.
        clock = go->AddComponent<ContinueSystem>();
        panel = go->AddComponent<Tavrin::ContinuePanel>();
        panel->panelType = PanelType::Continue;
        engine::GameObject* frame = Ui("Frame", go->transform());
        engine::GameObject* gaugeObject = Ui("Gauge", frame->transform());
        gaugeObject->AddComponent<engine::Image>()->type = engine::ImageType::Filled;
        gauge = gaugeObject->AddComponent<Tavrin::ReviveGauge>();
        engine::GameObject* titleObject = Ui("Title", go->transform());
        titleObject->AddComponent<engine::Image>();
        title = titleObject->AddComponent<Tavrin::ImageParts>();
        panel->titleTransfer = title;
        go->SetActive(true);
        Frames(1);
    }
    // A null parent makes a root object. The RectTransform is added before parenting, because the
    // parent is set through it.
    static engine::GameObject* Ui(const char* name, engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::RectTransform>()->SetParent(parent, false);
        return go;
    }
    // Gives null when the mediation is absent or of another type, so callers have to check before
    // using it.
    Lumetta::Ads::DummyAdsScreen* Screen() {
        auto* dummy = dynamic_cast<Lumetta::Ads::DummyAdMediation*>(Ads().adMediation());
        return dummy ? dummy->dummy() : nullptr;
    }
    // The offer, with ads started and a video loaded.
    void Offer() {
        // The panel decides about the offer inside Activate, so the ads have to be started and the
        // permit given before it. A failed ASSERT here leaves this helper, not the test that
        // called it.
        StartAds();
        ASSERT_TRUE(Ads().IsRewardBasedVideoLoaded());
        panel->SetCanRevive(true);
        panel->Activate();
    }
    // Reads the object's own flag, so a parent being switched off would not show up here.
    bool GaugeShown() const { return gauge->gameObject()->activeSelf(); }
    bool TitleShown() const { return title->gameObject()->activeSelf(); }

    StepCounter* game = nullptr;
    ContinueSystem* clock = nullptr;
    Tavrin::ContinuePanel* panel = nullptr;
    Tavrin::ReviveGauge* gauge = nullptr;
    Tavrin::ImageParts* title = nullptr;
};

TEST_F(ContinuePanelTest, TheGaugeDrainsOverTheOfferedSecondsEvenWhileTheGameIsPaused) {
    Offer();
    EXPECT_TRUE(clock->IsCounting());
    EXPECT_FLOAT_EQ(gauge->FillAmount(), 1.0f);
    // PrevCount is the seconds left, rounded up: 5 at the start, 4 after one second, and 3 with
    // 2.5 seconds left.
    EXPECT_EQ(panel->PrevCount(), 5);
    EXPECT_FALSE(TitleShown());
    // At 60 frames a second this is one second of five, so the gauge stands at 4/5.
    Frames(60);
    EXPECT_NEAR(gauge->FillAmount(), 0.8f, 0.01f);
    EXPECT_EQ(panel->PrevCount(), 4);
    // A paused game does not stretch the offer.
    engine::Time::SetTimeScale(0.0f);
    // 150 frames in all, or 2.5 seconds: half the offer, although the last 90 frames ran at a time
    // scale of 0.
    Frames(90);
    EXPECT_NEAR(gauge->FillAmount(), 0.5f, 0.01f);
    EXPECT_EQ(panel->PrevCount(), 3);
    // Frame 299 of 300: a sixtieth of a second is left, about 0.003 of the gauge, which is above
    // zero and below 0.01.
    Frames(149);
    EXPECT_TRUE(clock->IsCounting());
    EXPECT_GT(gauge->FillAmount(), 0.0f);
    EXPECT_LT(gauge->FillAmount(), 0.01f);
    // Time is up: the gauge goes; the buttons and the title control stay as they were.
    Frames(2);
    EXPECT_FALSE(clock->IsCounting());
    EXPECT_FLOAT_EQ(clock->TimeLimit(), 0.0f);
    EXPECT_FALSE(GaugeShown());
    EXPECT_FLOAT_EQ(gauge->FillAmount(), 0.0f);
    EXPECT_FALSE(TitleShown()) << "the seconds left never reach 9 with the default 5";
    // Running out of time asks for neither step; the player still has to choose.
    EXPECT_EQ(game->continues + game->retries, 0);
}

TEST_F(ContinuePanelTest, ALongerOfferBringsTheTitleControlBackOnceNineSecondsAreLeft) {
    // Set before Offer, since the count starts when the panel is activated. After 170 frames 9.17
    // seconds are left, which still counts as 10; after 190 it is 8.83, which counts as 9.
    panel->continueTimeLimit = 12;
    Offer();
    EXPECT_FALSE(TitleShown());
    Frames(170);  // 2.83 s: ten seconds left, rounded up
    EXPECT_FALSE(TitleShown());
    Frames(20);  // 3.17 s: nine
    EXPECT_TRUE(TitleShown());
    EXPECT_EQ(panel->PrevCount(), 9);
}

TEST_F(ContinuePanelTest, WithoutARevivePermitOrALoadedVideoThereIsNoGaugeAndNoCountDown) {
    // Allowed, but the network has not started: nothing is loaded.
    panel->SetCanRevive(true);
    panel->Activate();
    EXPECT_FALSE(GaugeShown());
    EXPECT_FALSE(clock->IsCounting());
    EXPECT_TRUE(TitleShown());

    // Now the other half is missing: a video is loaded but the permit is withdrawn. The same panel
    // is activated again, so it has to decide afresh.
    StartAds();
    panel->SetCanRevive(false);
    panel->Activate();
    EXPECT_FALSE(GaugeShown());
    EXPECT_FALSE(clock->IsCounting());
    EXPECT_TRUE(TitleShown());
}

// One way out of the screen: the button pressed, how the ads behave, and the steps expected from
// it.
struct AdCase {
    const char* name;
    bool accept;  // the continue button, or else the decline
    std::function<void(AdManager&)> arrange;
    bool closeAd;  // the player closes the ad that shows
    // The failure type set on the panel before the button is pressed; an empty one lets a decline
    // fill in its own key.
    const char* failureType;
    int continues;
    int retries;
    bool titleShown;
    const char* interstitialKey;  // the key of the interstitial shown, or null
};

class ContinueAdOutcomeTest : public ContinuePanelTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(ContinueAdOutcomeTest, EveryOutcomeLeadsOn) {
    const AdCase& c = GetParam();
    Offer();
    Frames(30);
    // Applied after the offer is up, so the video was available when the gauge appeared and is
    // refused only when the button asks for it.
    c.arrange(Ads());
    panel->SetFailureType(c.failureType);
    if (c.accept) clock->DoContinue();
    else clock->DoCancel();
    // Either button stops the count at once, before an ad has shown, so a time-out can't come in
    // while the player watches.
    EXPECT_FALSE(clock->IsCounting());
    Frames(1);
    // A refused ad opens no screen, so those cases have nothing to close.
    if (c.closeAd) {
        ASSERT_TRUE(Screen() && Screen()->IsShown());
        if (c.accept) Ads().HideRewardBasedVideo();
        else Ads().HideInterstitial();
    }
    Frames(3);
    EXPECT_EQ(game->continues, c.continues);
    EXPECT_EQ(game->retries, c.retries);
    EXPECT_EQ(TitleShown(), c.titleShown);
    // The key has to turn up twice, in the event sent at the end of the interstitial and in the
    // panel's failure type, so the two can't drift apart.
    if (c.interstitialKey) {
        const auto* end = LastEvent("ad_interstitial_end");
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->Text(0), c.interstitialKey);
        EXPECT_EQ(panel->FailureType(), c.interstitialKey);
    }
    // A second frame round asks for nothing more.
    Frames(10);
    EXPECT_EQ(game->continues, c.continues);
    EXPECT_EQ(game->retries, c.retries);
}

// Changes nothing: the ad switches stay as the fixture left them.
const auto asShipped = [](AdManager&) {};

// The rows cover both buttons with the ad shown and refused. A refused video brings back the title
// and asks for no step, while a refused interstitial still retries. The names become part of the
// test names, so they have to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    ContinueScreen, ContinueAdOutcomeTest,
    ::testing::Values(
        AdCase{"VideoWatchedContinues", true, asShipped, true, "", 1, 0, false, nullptr},
        AdCase{"VideoRefusedOffersTheTitle", true, [](AdManager& a) { a.usesRewardBasedVideo = false; }, false, "",
               0, 0, true, nullptr},
        AdCase{"DeclineShowsTheOnCancelInterstitialThenRetries", false, asShipped, true, "", 0, 1, false,
               "OnCancel"},
        AdCase{"DeclineKeepsAFailureTypeAlreadySet", false, asShipped, true, "StageFailed", 0, 1, false,
               "StageFailed"},
        AdCase{"DeclineWithTheInterstitialRefusedStillRetries", false,
               [](AdManager& a) { a.usesInterstitial = false; }, false, "", 0, 1, false, nullptr}),
    [](const ::testing::TestParamInfo<AdCase>& info) { return std::string(info.param.name); });

TEST_F(ContinuePanelTest, AFailedVideoAfterTheTimeOutStillLeavesAWayOut) {
    Offer();
    // Two frames past the five seconds, so the gauge has gone before the button is pressed.
    Frames(5 * 60 + 2);
    ASSERT_FALSE(GaugeShown());
    Ads().usesRewardBasedVideo = false;
    clock->DoContinue();
    Frames(2);
    EXPECT_TRUE(TitleShown());
    EXPECT_EQ(game->continues, 0);
    // The decline is still there too.
    Ads().usesInterstitial = false;
    // With the interstitial refused too, the decline goes straight to the retry, without an ad to
    // close.
    clock->DoCancel();
    Frames(2);
    EXPECT_EQ(game->retries, 1);
}

TEST_F(ContinuePanelTest, ClearStopsTheClockWithoutACall) {
    Offer();
    Frames(10);
    clock->Clear();
    // The offer had 290 frames to go, so 400 would have run it out if the clock were still
    // counting.
    Frames(400);
    EXPECT_TRUE(GaugeShown()) << "no time-out after a clear";
    EXPECT_EQ(game->continues + game->retries, 0);
}

}  // namespace
