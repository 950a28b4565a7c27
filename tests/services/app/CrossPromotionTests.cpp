/*
 * Exercises the cross-promotion spot from picking an entry to showing its clip, reporting the
 * impression and opening the click link. Use hands the manager a list of entries, Spot creates the
 * on-screen player from its template, and Play starts the clip and the request. Impressions go to
 * a local HTTP server whose request lines are compared exactly, while clicks are read from the URL
 * opener's record. Since the manager, advertising id and opener record are shared, the fixture
 * resets them around each test.
 */
#include "services/app/CrossPromotionAdManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LocalHttpServer.h"
#include "ServicesFlowTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/platform/AdvertisingId.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/UrlOpener.h"
#include "services/app/CrossPromotionAdPlayer.h"

namespace {

using Lumetta::CrossPromotionAdManager;
using Lumetta::CrossPromotionAdPlayer;
using Lumetta::CrossPromotionAdSetting;
using Lumetta::CrossPromotionAdSettings;
using servicestest::LocalHttpServer;

constexpr const char* Clip = "Video/PromoRopeDrop.webm";

// Links are empty unless given, which stands for an entry that neither reports impressions nor
// reacts to a tap.
CrossPromotionAdSetting Entry(std::string title, std::string id, std::string clip = Clip,
                              std::string impression = "", std::string click = "") {
    CrossPromotionAdSetting s;
    s.AppTitleText = std::move(title);
    s.AppIdentifier = std::move(id);
    s.VideoClip = std::move(clip);
    s.AndroidImpressionLink = std::move(impression);
    s.AndroidClickLink = std::move(click);
    return s;
}

// The shipped settings, clips and spot template.
class CrossPromotionTest : public servicestest::ServicesFlowTest {
protected:
    // The manager is forgotten after the asset root is set, so that it is made anew from the
    // shipped settings. The list of opened links is cleared because one test requires it to be
    // empty. A server that fails to start ends the test here.
    void SetUp() override {
        ServicesFlowTest::SetUp();
        engine::Resources::SetAssetsRoot(std::string(DS_SOURCE_DIR) + "/assets");
        CrossPromotionAdManager::ForgetInstance();
        engine::UrlOpener::ClearOpened();
        ASSERT_TRUE(server.Start());
        server.SetResponse({200, "counted"});
    }
    void TearDown() override {
        server.Stop();
        // Must come before the fixture's members are destroyed, as the manager still points at
        // `preset`.
        CrossPromotionAdManager::ForgetInstance();
        engine::AdvertisingId::SetStandIn(std::nullopt);
        ServicesFlowTest::TearDown();
    }
    static CrossPromotionAdManager& Manager() { return *CrossPromotionAdManager::Instance(); }
    // The fixture owns the entries and the manager only gets a pointer to them. LoadData then
    // rebuilds the list of available entries, which would otherwise still be the previous one.
    void Use(std::vector<CrossPromotionAdSetting> entries) {
        preset = std::make_unique<CrossPromotionAdSettings>();
        preset->settings = std::move(entries);
        Manager().presetCrossPromotionAdSettings.Reset(preset.get());
        Manager().LoadData();
    }
    // Every call makes a new copy of the template, so a spot starts without the state of an
    // earlier one.
    static CrossPromotionAdPlayer& Spot() {
        engine::GameObject* copy = engine::Object::Instantiate(engine::Resources::LoadTemplate("ui/CrossPromotionAd"));
        EXPECT_NE(copy, nullptr);
        return *copy->GetComponent<CrossPromotionAdPlayer>();
    }
    // Has to stay alive for as long as the manager refers to it.
    std::unique_ptr<CrossPromotionAdSettings> preset;
    LocalHttpServer server;
};

TEST_F(CrossPromotionTest, TheRotationNeverPromotesTheAppItselfAndWraps) {
    // The shipped list carries this app's own entry among others.
    ASSERT_EQ(Manager().availableCrossPromotionAdSettings.size(), 3u);
    for (const auto& s : Manager().availableCrossPromotionAdSettings) EXPECT_NE(s.AppIdentifier, "com.dropstrike.game");

    Use({Entry("A", "a"), Entry("Self", "com.dropstrike.game"), Entry("B", "b"), Entry("C", "c")});
    std::string seen;
    // Seven picks from three entries cover two full rounds and one more. The starting point is
    // left open: "BCABCAB" would pass as well as "ABCABCA".
    for (int i = 0; i < 7; ++i) seen += Manager().GetNextAvailableCrossPromotionAdSetting()->AppTitleText;
    EXPECT_EQ(seen.find("Self"), std::string::npos);
    EXPECT_EQ(seen.substr(0, 3), seen.substr(3, 3));  // wraps after every entry once
    // Together with the length of three this proves that each entry appears once in a round.
    for (const char* t : {"A", "B", "C"}) EXPECT_NE(seen.substr(0, 3).find(t), std::string::npos);

    // With one entry left after the app's own is taken out, the rotation keeps returning it; with
    // none left it returns null.
    Use({Entry("Self", "com.dropstrike.game"), Entry("Only", "o")});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Manager().GetNextAvailableCrossPromotionAdSetting()->AppTitleText, "Only");
    Use({Entry("Self", "com.dropstrike.game")});
    EXPECT_EQ(Manager().GetNextAvailableCrossPromotionAdSetting(), nullptr);
}

TEST_F(CrossPromotionTest, TheImpressionReachesTheServerWithEncodedParameters) {
    // The space, '&' and '=' would break the query or add a parameter if they went out as they
    // are.
    engine::Application::SetIdentifier("com.drop strike&x=1");
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    engine::AdvertisingId::SetStandIn(engine::AdvertisingId::Answer{"ab+c/d=?", true});
    // Called after the identifier, platform and advertising id are set, so that the links are
    // built from these values.
    Manager().LoadDeviceInformation();
    Use({Entry("Rope Drop", "com.lumetta.ropedrop", Clip, server.Url("/imp"), "https://click.example/c")});
    engine::LogCapture log;
    CrossPromotionAdPlayer& spot = Spot();
    spot.Play();
    // The request finishes some frames later, so frames run until the server's answer shows up in
    // the log.
    ASSERT_TRUE(RunUntil([&] { return log.Contains("Received: counted"); }));
    // The whole list is compared, so a second impression for the same showing would fail too.
    EXPECT_EQ(server.RequestLines(),
              std::vector<std::string>{
                  "GET /imp?advertising_id=ab%2Bc%2Fd%3D%3F&bundle_id=com.drop%20strike%26x%3D1&platform=android HTTP/1.1"});
    EXPECT_TRUE(log.Contains("cross-promotion-ad for Rope Drop shown"));
    EXPECT_TRUE(spot.IsShown());
    EXPECT_GT(spot.videoPlayer()->framesShown(), 0);
    EXPECT_EQ(spot.videoPlayer()->texture()->width(), 144);

    // The click link gets the same parameters as the impression, and no request line is needed to
    // prove it, as the opener records the URL.
    spot.button()->onClick.Invoke();
    EXPECT_EQ(engine::UrlOpener::Opened(),
              std::vector<std::string>{"https://click.example/c?advertising_id=ab%2Bc%2Fd%3D%3F"
                                       "&bundle_id=com.drop%20strike%26x%3D1&platform=android"});

    // Limited tracking: the links carry an empty id.
    engine::AdvertisingId::SetStandIn(engine::AdvertisingId::Answer{"ab", false});
    // The id is read again because the manager still holds the earlier answer. The parameter name
    // stays in the link with nothing after it.
    Manager().LoadAdID();
    EXPECT_EQ(Manager().LinkWithParameters("https://t.example/i"),
              "https://t.example/i?advertising_id=&bundle_id=com.drop%20strike%26x%3D1&platform=android");
}

TEST_F(CrossPromotionTest, AFailedRequestOrABadClipNeverBreaksTheScreen) {
    // The address is taken while the server runs and the server is then stopped, so the link is
    // well formed but nobody answers.
    const std::string unreachable = server.Url("/imp");
    server.Stop();
    platform_test::TempFolder junk;
    ASSERT_TRUE(engine::Files::WriteAllText(junk / "broken.webm", "this is no video"));
    struct Case {
        CrossPromotionAdSetting entry;
        bool shown;
        const char* logged;
    };
    // A failed request leaves the clip on screen, while a missing or unreadable clip hides the
    // spot. Each row waits for its own log text, so the loop knows when that outcome has been
    // reached.
    const Case cases[] = {
        {Entry("Offline", "off", Clip, unreachable), true, "Error While Sending: "},
        {Entry("Missing", "mis", "Video/NoSuchClip.webm", unreachable), false, "cannot play Video/NoSuchClip.webm"},
        {Entry("Broken", "bro", junk / "broken.webm", unreachable), false, "the spot is hidden"},
        {Entry("NoLinks", "nol", Clip), true, "cross-promotion-ad for NoLinks shown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.AppTitleText);
        Use({c.entry});
        engine::LogCapture log;
        CrossPromotionAdPlayer& spot = Spot();
        spot.Play();
        ASSERT_TRUE(RunUntil([&] { return log.Contains(c.logged); }, 5 * 60));
        Frames(3);
        EXPECT_EQ(spot.IsShown(), c.shown);
        EXPECT_EQ(spot.HasFailed(), !c.shown);
        // These failures may be logged, but not as errors.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
        // No link: a tap does nothing.
        spot.button()->onClick.Invoke();
        EXPECT_TRUE(engine::UrlOpener::Opened().empty());
        // The spot is destroyed and a frame is run before the next case, so two spots are not
        // alive together.
        engine::Object::Destroy(spot.gameObject());
        Frames(1);
    }
    EXPECT_EQ(server.RequestCount(), 0);
}

TEST_F(CrossPromotionTest, HeadlessRunsSendNothingAndLogTheSameLineEachTime) {
    // The server is running and reachable here, so a count of zero at the end can only come from
    // the offline switch.
    engine::HttpRequest::SetOffline(true);
    Use({Entry("Rope Drop", "com.lumetta.ropedrop", Clip, server.Url("/imp"))});
    engine::LogCapture log;
    Spot().Play();
    Frames(10);
    // The switch is static and would otherwise stay on for the tests that follow.
    engine::HttpRequest::SetOffline(false);
    // The text is fixed rather than a system message, which keeps the logs of such runs
    // comparable.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Error While Sending: the network is off in this run"));
    EXPECT_EQ(server.RequestCount(), 0);
}

}  // namespace
