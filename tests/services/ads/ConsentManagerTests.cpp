/*
 * Walks the consent flow from launch to started ads: the region decides whether a screen is
 * needed, an accept is stored, the gate opens for analytics, and the checker of the configured ad
 * network has its own say before the ad units start. The network's answer is scripted before Init,
 * because Init starts the flow, and Settle or a few frames let answers arrive. Saved preferences
 * carry the decision to the next launch. Further tests cover the AdMob bridge, the privacy link,
 * and the rule that no event or request goes out before the accept.
 */
#include "services/ads/ConsentManager.h"

#include <gtest/gtest.h>

#include "ConsentTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "services/ads/AdmobConsentChecker.h"
#include "services/ads/AdmobConsentObject.h"
#include "services/ads/ApplovinConsentChecker.h"
#include "services/ads/IronsourceConsentChecker.h"
#include "services/ads/MopubConsentChecker.h"
#include "services/app/DefaultEventKeys.h"
#include "services/app/EncryptedPrefs.h"
#include "services/app/SensitiveResion.h"

namespace {

using Lumetta::Ternary;
using Lumetta::Consent::AdmobConsentChecker;
using Lumetta::Consent::AdmobConsentObject;
using Lumetta::Consent::AdmobConsentPlugin;
using Lumetta::Consent::ApplovinConsentChecker;
using Lumetta::Consent::ConsentChecker;
using Lumetta::Consent::ConsentGate;
using Lumetta::Consent::SensitiveResion;
using Status = ConsentChecker::Status;
using Lumetta::Ads::MaxSdk;
using Lumetta::Ads::AdMediationType;
using Lumetta::Consent::ConsentManager;

class ConsentTest : public servicestest::ConsentFlowTest {
protected:
    // Reads the saved record afresh on each call, so a check sees what the next launch would load;
    // it is empty while nothing has been saved.
    std::optional<ConsentManager::ConsentData> Stored() {
        return Lumetta::IOUtility::EncryptedPrefs::LoadEncryptedObject<ConsentManager::ConsentData>(
            ConsentManager::ConsentKey);
    }
    bool AnalyticsActivated() { return Lumetta::Analytics::AnalyticsManager::Instance().isActivated(); }
};

TEST(ConsentRegionTest, TheRegionListsAreExact) {
    // The count guards the list against additions and losses that the sample codes below would
    // miss. Matching is exact: lower case fr, the empty code and the three-letter FRA are not
    // sensitive.
    EXPECT_EQ(SensitiveResion::PrivacySensitiveRegions().size(), 68u);
    for (const char* code : {"FR", "DE", "GB", "CH", "NO", "IS", "LI", "GG", "JE", "VA", "RE", "AX"})
        EXPECT_TRUE(SensitiveResion::IsPrivacySensitive(code)) << code;
    for (const char* code : {"US", "JP", "CN", "fr", "", "FRA"})
        EXPECT_FALSE(SensitiveResion::IsPrivacySensitive(code)) << code;
    // CN is on this list and not on the privacy one, so the two lists answer separate questions.
    EXPECT_EQ(SensitiveResion::GoogleSensitiveRegions(), (std::set<std::string, std::less<>>{"CN"}));
}

TEST_F(ConsentTest, AnInsensitiveRegionStartsEverythingAtOnceWithoutAScreen) {
    engine::Locale::SetRegionCode(std::string("US"));
    Consent().Init();
    Settle();
    EXPECT_EQ(screensMade, 0);
    EXPECT_TRUE(AdsStarted());
    EXPECT_TRUE(AnalyticsActivated());
    EXPECT_TRUE(ConsentGate::IsAllowed());
    EXPECT_TRUE(Consent().IsInitialized());
    EXPECT_FALSE(Consent().isInitializing());
    ASSERT_TRUE(Stored().has_value());
    EXPECT_EQ(Stored()->IsSensitiveRegionForOrvanta, Ternary::False);
    // No question was put, so the answer stays Undefined, and the manager still counts as decided
    // because the region needs none.
    EXPECT_EQ(Stored()->ConsentToOrvanta, Ternary::Undefined);
    EXPECT_TRUE(Consent().IsDecided());
}

TEST_F(ConsentTest, ASensitiveRegionWaitsForAcceptThenRemembersIt) {
    engine::Locale::SetRegionCode(std::string("FR"));
    Consent().Init();
    Settle();
    EXPECT_TRUE(DialogShown());
    EXPECT_TRUE(Screen()->backgroundShown);
    EXPECT_FALSE(AdsStarted());
    EXPECT_FALSE(AnalyticsActivated());
    // Undefined, not False: the question is still open and nobody has refused.
    EXPECT_EQ(ConsentGate::State(), Ternary::Undefined);
    EXPECT_FALSE(Consent().IsDecided());
    EXPECT_TRUE(Consent().isInitializing());

    // The privacy button opens the policy page; the screen stays.
    Consent().PrivacyPolicyURL = "https://example.com/privacy";
    Screen()->privacy();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/privacy"}));
    EXPECT_TRUE(DialogShown());

    PressAccept();
    Settle();
    EXPECT_EQ(Stored()->ConsentToOrvanta, Ternary::True);
    EXPECT_TRUE(AdsStarted());
    EXPECT_TRUE(AnalyticsActivated());
    EXPECT_TRUE(ConsentGate::IsAllowed());
    EXPECT_TRUE(Consent().IsInitialized());
    EXPECT_FALSE(Screen());  // taken down

    // The region is still FR, so without the stored True the second launch would ask again.
    NextLaunch();
    Consent().Init();
    Settle();
    EXPECT_EQ(screensMade, 0);
    EXPECT_TRUE(AdsStarted());
    EXPECT_TRUE(ConsentGate::IsAllowed());
}

TEST_F(ConsentTest, TheScreenGoesDialogFirstThenTheWaitMarkThenAway) {
    engine::Locale::SetRegionCode(std::string("DE"));
    UseAds(AdMediationType::ApplovinMax);
    // A network that gives no answer holds the flow right after the accept, which keeps the wait
    // mark up and the launch open long enough to check the order of calls.
    MaxSdk::Instance().SetSilent(true);
    Consent().Init();
    ASSERT_TRUE(Screen());
    PressAccept();
    EXPECT_EQ(Screen()->calls,
              (std::vector<std::string>{"ShowBackgrond", "ShowDialog", "HideDialog", "ShowIndicator"}));
    EXPECT_TRUE(Screen()->indicatorShown);
    EXPECT_FALSE(Consent().IsInitialized());
}

// One row of the debug-region table: the sensitivity saved by an earlier launch, the value of
// isSensitiveRegionForDebug, and whether Init must show the dialog.
struct DebugRegionCase {
    const char* name;
    Ternary stored;
    bool debugSetting;
    bool expectScreen;
};

class ConsentDebugRegionTest : public ConsentTest, public ::testing::WithParamInterface<DebugRegionCase> {};

TEST_P(ConsentDebugRegionTest, ADevelopmentBuildTakesTheDebugSettingOnlyWhileUndecided) {
    engine::Application::SetDevelopmentBuild(true);
    engine::Locale::SetRegionCode(std::string("FR"));
    // ConsentToOrvanta is left at its default, so the saved records differ in the sensitivity
    // alone; the record is saved before Init because Init loads it.
    ConsentManager::ConsentData stored;
    stored.IsSensitiveRegionForOrvanta = GetParam().stored;
    Lumetta::IOUtility::EncryptedPrefs::SaveEncryptedObject(ConsentManager::ConsentKey, stored);
    WriteSettings("ConsentManager", std::string(R"({"isSensitiveRegionForDebug": )") +
                                        (GetParam().debugSetting ? "true" : "false") + "}");
    WriteValidAnalyticsSettings();
    Consent().Init();
    EXPECT_EQ(DialogShown(), GetParam().expectScreen);
}

// The saved sensitivity outranks the debug setting, and the debug setting outranks the region:
// France with the setting off shows no screen while undecided, and a saved False hides it even
// with the setting on.
INSTANTIATE_TEST_SUITE_P(Cases, ConsentDebugRegionTest,
                         ::testing::Values(DebugRegionCase{"undecidedDebugOn", Ternary::Undefined, true, true},
                                           DebugRegionCase{"undecidedDebugOffInFrance", Ternary::Undefined, false, false},
                                           DebugRegionCase{"storedInsensitive", Ternary::False, true, false},
                                           DebugRegionCase{"storedSensitive", Ternary::True, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the ad network's checker -------------------------------------------------------------------

struct CheckerCase {
    const char* name;
    AdMediationType type;
    const char* region;
    std::function<void()> script;  // sets up the network's answer
    // True also when it is the region, not the network, that asks, as in the French row.
    bool screenShownBeforeAccept;
    bool adsStarted;                // after the flow (accepting where a screen showed)
    Ternary sensitivityStored;      // the checker's stored sensitivity
    // Stays false when the launch is left open.
    bool initialised;
};

class ConsentCheckerFlowTest : public ConsentTest, public ::testing::WithParamInterface<CheckerCase> {};

TEST_P(ConsentCheckerFlowTest, EachNetworkStatusLeadsWhereItShould) {
    const CheckerCase& c = GetParam();
    engine::Locale::SetRegionCode(std::string(c.region));
    WriteSettings("ConsentManager", R"({"admobPublisherId": "pub-0123456789012345"})");
    WriteValidAnalyticsSettings();
    UseAds(c.type);
    // The answer has to be in place before Init, which sets off the question to the network.
    if (c.script) c.script();
    Consent().Init();
    Settle();
    EXPECT_EQ(DialogShown(), c.screenShownBeforeAccept);
    if (DialogShown()) {
        PressAccept();
        Settle();
    }
    EXPECT_EQ(AdsStarted(), c.adsStarted);
    // The ironSource, MoPub and Dummy rows have no sensitivity key here and read AppLovin's, which
    // they must leave unwritten: the fallback 0 equals Undefined.
    const char* key = c.type == AdMediationType::AdmobOpenbidding ? AdmobConsentChecker::SensitivityKey
                                                                  : ApplovinConsentChecker::SensitivityKey;
    EXPECT_EQ(engine::PlayerPrefs::GetInt(key, 0), static_cast<int>(c.sensitivityStored));
    EXPECT_EQ(Consent().IsInitialized(), c.initialised);
    // Analytics and the gate follow the region alone.
    EXPECT_TRUE(ConsentGate::IsAllowed());
}

// AppLovin's dialog state 1 means that consent rules apply, 0 means unknown, and 7 is outside the
// known values. Unknown starts ads but stores no sensitivity; 7 starts nothing and leaves the
// launch open. AdMob differs: its UNKNOWN brings up the screen, and text it cannot parse ends the
// launch without ads. In the French row a single accept covers both the region and the network.
INSTANTIATE_TEST_SUITE_P(
    Statuses, ConsentCheckerFlowTest,
    ::testing::Values(
        CheckerCase{"maxDoesNotApply", AdMediationType::ApplovinMax, "US", nullptr, false, true, Ternary::False, true},
        CheckerCase{"maxAppliesWithoutConsentAsks", AdMediationType::ApplovinMax, "US",
                    [] { MaxSdk::Instance().SetConsentDialogState(1); }, true, true, Ternary::True, true},
        CheckerCase{"maxAppliesWithConsent", AdMediationType::ApplovinMax, "US",
                    [] {
                        MaxSdk::Instance().SetConsentDialogState(1);
                        // A consent saved earlier is what spares this row the screen that state 1
                        // brings up in the row above.
                        engine::PlayerPrefs::SetInt(ApplovinConsentChecker::ConsentKey, 1);
                    },
                    false, true, Ternary::True, true},
        CheckerCase{"maxUnknownStartsAdsUndecided", AdMediationType::ApplovinMax, "US",
                    [] { MaxSdk::Instance().SetConsentDialogState(0); }, false, true, Ternary::Undefined, true},
        CheckerCase{"maxOtherValueDoesNothing", AdMediationType::ApplovinMax, "US",
                    [] { MaxSdk::Instance().SetConsentDialogState(7); }, false, false, Ternary::Undefined, false},
        CheckerCase{"maxInFranceAfterAcceptNoSecondScreen", AdMediationType::ApplovinMax, "FR", nullptr, true, true,
                    Ternary::True, true},
        CheckerCase{"admobInsensitive", AdMediationType::AdmobOpenbidding, "US", nullptr, false, true, Ternary::False,
                    true},
        CheckerCase{"admobUnknownAsks", AdMediationType::AdmobOpenbidding, "US",
                    [] { AdmobConsentPlugin::ScriptAnswer("CheckConsent", "UNKNOWN"); }, true, true, Ternary::True,
                    true},
        CheckerCase{"admobPersonalized", AdMediationType::AdmobOpenbidding, "US",
                    [] { AdmobConsentPlugin::ScriptAnswer("CheckConsent", "PERSONALIZED"); }, false, true,
                    Ternary::True, true},
        CheckerCase{"admobNonPersonalized", AdMediationType::AdmobOpenbidding, "US",
                    [] { AdmobConsentPlugin::ScriptAnswer("CheckConsent", "NON_PERSONALIZED"); }, false, true,
                    Ternary::True, true},
        CheckerCase{"admobFailedEndsWithoutAds", AdMediationType::AdmobOpenbidding, "US",
                    [] { AdmobConsentPlugin::ScriptAnswer("CheckConsent", "SOMETHING"); }, false, false,
                    Ternary::Undefined, true},
        CheckerCase{"ironsourceStarts", AdMediationType::IronsouceWaterfall, "US", nullptr, false, true,
                    Ternary::Undefined, true},
        CheckerCase{"mopubStarts", AdMediationType::MopubWaterfall, "US", nullptr, false, true, Ternary::Undefined,
                    true},
        CheckerCase{"dummyNetworkHasNoChecker", AdMediationType::Dummy, "US", nullptr, false, true,
                    Ternary::Undefined, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsentTest, NoAdManagerSettingsMeansNoAdsButTheFlowEnds) {
    // The false leaves out the ad manager's settings, though a network type is named; without them
    // no checker is made.
    UseAds(AdMediationType::ApplovinMax, false);
    Consent().Init();
    Settle();
    EXPECT_FALSE(AdsStarted());
    EXPECT_EQ(Consent().consentChecker(), nullptr);
    EXPECT_TRUE(Consent().IsInitialized());
}

TEST_F(ConsentTest, AcceptingTellsEveryNetworkTheUserConsents) {
    engine::Locale::SetRegionCode(std::string("US"));
    WriteSettings("ConsentManager", R"({"admobPublisherId": "pub-0123456789012345"})");
    WriteValidAnalyticsSettings();
    UseAds(AdMediationType::ApplovinMax);
    // The region asks nothing here; the screen comes from the network, whose state 1 says that
    // consent applies.
    MaxSdk::Instance().SetConsentDialogState(1);
    Consent().Init();
    Settle();
    // The region is not sensitive: analytics already runs while the screen asks.
    EXPECT_TRUE(AnalyticsActivated());
    EXPECT_FALSE(AdsStarted());
    PressAccept();
    Settle();
    EXPECT_EQ(Consent().IsConsentedToOrvanta(), Ternary::True);
    EXPECT_EQ(MaxSdk::Instance().HasUserConsent(), std::optional<bool>(true));
    // One accept reaches AdMob too, although AppLovin is the network in use.
    EXPECT_EQ(AdmobConsentPlugin::consent(), std::optional<bool>(true));
    // The fallback 3 differs from 1, so a key that was not written fails the check.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ApplovinConsentChecker::ConsentKey, 3), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(AdmobConsentChecker::ConsentKey, 3), 1);
    EXPECT_TRUE(AdsStarted());
    EXPECT_TRUE(Consent().IsDecided());
}

TEST_F(ConsentTest, WithAnUnknownNetworkStateAdRequestsStayUndecided) {
    UseAds(AdMediationType::ApplovinMax);
    MaxSdk::Instance().SetConsentDialogState(0);
    Consent().Init();
    Settle();
    EXPECT_TRUE(AdsStarted());
    // Started and decided are separate facts: state 0 lets the ad units start but settles no
    // sensitivity, so IsDecided stays false.
    EXPECT_FALSE(Consent().IsDecided());
    // A second Init from the ad manager's request changes nothing.
    const int starts = adUnitStarts;
    Consent().Init();
    Settle();
    EXPECT_EQ(adUnitStarts, starts);
}

TEST_F(ConsentTest, ASilentNetworkShowsTheWaitMarkAndKeepsTheLaunchOpen) {
    UseAds(AdMediationType::ApplovinMax);
    MaxSdk::Instance().SetSilent(true);
    Consent().Init();
    Settle();
    ASSERT_TRUE(Screen());
    // The wait mark stands alone here: no question is put to the user, as the network has not yet
    // said whether it needs one.
    EXPECT_TRUE(Screen()->indicatorShown);
    EXPECT_FALSE(DialogShown());
    EXPECT_FALSE(Consent().IsInitialized());
    EXPECT_TRUE(ConsentGate::IsAllowed());
}

struct IndicatorCase {
    Ternary sensitivity;
    Status consent;
    bool show;
};

// Replaces just the two getters with set values, so the test runs the base class's own
// ShouldShowIndicator and IsDecided.
class ScriptedChecker final : public ConsentChecker {
public:
    Ternary sensitivity = Ternary::Undefined;
    Status consent = Status::Unknown;
    Ternary GetSensitivity() const override { return sensitivity; }
    Status GetConsent() const override { return consent; }
};

TEST(ConsentCheckerTest, TheWaitMarkShowsWhileTheNetworkIsUndecided) {
    // Sensitivity False ends the wait even with an Unknown status, while an undefined sensitivity
    // waits even when consent is there. With sensitivity True the mark goes once the status is
    // Consented or Insensitive; Denied and Unknown both keep it up.
    const std::vector<IndicatorCase> cases{
        {Ternary::Undefined, Status::Consented, true}, {Ternary::False, Status::Unknown, false},
        {Ternary::True, Status::Denied, true},         {Ternary::True, Status::Unknown, true},
        {Ternary::True, Status::Consented, false},     {Ternary::True, Status::Insensitive, false},
    };
    for (const IndicatorCase& c : cases) {
        ScriptedChecker checker;
        checker.sensitivity = c.sensitivity;
        checker.consent = c.consent;
        EXPECT_EQ(checker.ShouldShowIndicator(), c.show);
        EXPECT_EQ(checker.IsDecided(), !c.show);
    }
    // The plain base class acts as a network without consent rules: Init calls back with
    // Insensitive before it returns, and the checker counts as decided.
    ConsentChecker base;
    std::optional<Status> reported;
    base.Init({}, [&](Status s) { reported = s; });
    EXPECT_EQ(reported, Status::Insensitive);
    EXPECT_TRUE(base.IsDecided());
}

TEST_F(ConsentTest, ResetForgetsTheAnswerAndEveryNetworksKeys) {
    engine::Locale::SetRegionCode(std::string("FR"));
    Consent().Init();
    PressAccept();
    Settle();
    // Written by hand so that keys of several networks exist and Reset has something to remove.
    engine::PlayerPrefs::SetInt(ApplovinConsentChecker::ConsentKey, 1);
    engine::PlayerPrefs::SetInt(AdmobConsentChecker::SensitivityKey, 1);
    engine::PlayerPrefs::SetInt(Lumetta::Consent::IronsourceConsentChecker::ConsentKey, 1);
    Consent().Reset();
    EXPECT_FALSE(Stored().has_value());
    // These names have to match the checkers' key constants, as HasKey is false for a name nobody
    // wrote.
    for (const char* key : {"ApplovinConsent", "ApplovinSensitivity", "AdmobConsent", "AdmobSensitivity",
                            "IronsourceConsent"})
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(key)) << key;
    // Init ran again but the launch had finished: no screen.
    EXPECT_EQ(screensMade, 1);
    EXPECT_EQ(Consent().IsConsentedToOrvanta(), Ternary::Undefined);
}

TEST_F(ConsentTest, AnUndefinedAnswerIsRefusedLoudlyAndEndsTheFlow) {
    engine::Locale::SetRegionCode(std::string("FR"));
    Consent().Init();
    engine::LogCapture log;
    // Undefined is no answer, so it is logged as an error and the launch is closed instead of
    // waiting on.
    Consent().SetConsentToOrvanta(Ternary::Undefined);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, ConsentManager::UndefinedAnswerError));
    EXPECT_TRUE(Consent().IsInitialized());
    EXPECT_FALSE(Consent().isInitializing());
}

TEST_F(ConsentTest, OnlyWebPagesAreOpenedAsThePrivacyPolicy) {
    const std::vector<std::pair<std::string, bool>> cases{{"https://example.com/p", true},
                                                          {"HTTP://example.com/p", true},
                                                          {"file:///etc/passwd", false},
                                                          {"javascript:alert(1)", false},
                                                          {"; rm -rf ~", false},
                                                          {"", false}};
    for (const auto& [url, ok] : cases) {
        Consent().PrivacyPolicyURL = url;
        EXPECT_EQ(Consent().OpenPrivacyPolicy(), ok) << url;
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/p", "HTTP://example.com/p"}));
}

TEST_F(ConsentTest, WithoutItsOwnOpenerThePolicyGoesToThePlatformsUrlOpener) {
    ConsentManager::SetUrlOpener(nullptr);
    engine::UrlOpener::UseRecorder();
    engine::UrlOpener::ClearOpened();
    Consent().PrivacyPolicyURL = "https://example.com/privacy";
    EXPECT_TRUE(Consent().OpenPrivacyPolicy());
    // The refusing backend returns false, and the address is still recorded, so Opened() holds two
    // entries for one success and one refusal.
    engine::UrlOpener::SetBackend([](const std::string&) { return false; });
    engine::LogCapture log;
    EXPECT_FALSE(Consent().OpenPrivacyPolicy()) << "a link the system refuses is a failure";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "can't open the privacy policy"));
    engine::UrlOpener::UseRecorder();
    EXPECT_EQ(engine::UrlOpener::Opened(),
              (std::vector<std::string>{"https://example.com/privacy", "https://example.com/privacy"}));
    engine::UrlOpener::ClearOpened();
}

TEST_F(ConsentTest, OutsidePlayModeInitDoesNothing) {
    // Init stops before it saves anything, so a call outside play mode leaves no record behind.
    engine::Application::SetIsPlaying(false);
    Consent().Init();
    EXPECT_FALSE(Consent().isInitializing());
    EXPECT_FALSE(Stored().has_value());
}

// ---- the AdMob bridge ---------------------------------------------------------------------------

class ConsentAdmobBridgeTest : public ConsentTest {};

TEST_F(ConsentAdmobBridgeTest, AnswersRunTheWaitingCallbackOnceAndStrayOnesAreIgnored) {
    AdmobConsentObject* bridge = AdmobConsentObject::Instance();
    ASSERT_TRUE(bridge);
    EXPECT_EQ(bridge->gameObject()->name(), "AdmobConsentObject");
    std::vector<AdmobConsentObject::Status> got;
    // The answer comes back as a text message, method name, colon, state, and the callback has run
    // two frames after the call. A waiting call is used up by its first answer.
    bridge->GetConsent([&](AdmobConsentObject::Status s) { got.push_back(s); });
    Frames(2);
    EXPECT_EQ(got, (std::vector<AdmobConsentObject::Status>{AdmobConsentObject::Status::Unknown}));

    engine::LogCapture log;
    // A repeated or forged answer finds no call waiting.
    AdmobConsentPlugin::Send("GetConsent:PERSONALIZED");
    // No CheckConsent call was made, so this message warns just like the repeated one before it:
    // two warnings, and got keeps its single entry.
    bridge->OnRecievePluginCallback("CheckConsent:INSENSITIVE");
    Frames(2);
    EXPECT_EQ(got.size(), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
    // An unknown method name is an error, not a warning, and the raw message is logged as well.
    bridge->OnRecievePluginCallback("Other:UNKNOWN");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "OnRecievePluginCallback: Error: Invalid callback"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "OnRecievePluginCallback: Other:UNKNOWN"));
}

TEST_F(ConsentAdmobBridgeTest, PluginStatesConvertAndAnythingElseFails) {
    using S = AdmobConsentObject::Status;
    // States are matched letter for letter, and text that fits none, lower case and empty
    // included, becomes Failed instead of a form of consent.
    const std::vector<std::pair<std::string, S>> cases{{"INSENSITIVE", S::Insensitive},
                                                       {"UNKNOWN", S::Unknown},
                                                       {"PERSONALIZED", S::Personalized},
                                                       {"NON_PERSONALIZED", S::NonPersonalized},
                                                       {"personalized", S::Failed},
                                                       {"", S::Failed}};
    for (const auto& [text, status] : cases) EXPECT_EQ(AdmobConsentObject::ParseState(text), status) << text;
}

TEST_F(ConsentAdmobBridgeTest, TheStandInChecksThePublisherIdAndTheRegion) {
    // The form is pub- and sixteen digits; the second id has fifteen and the third a wrong prefix.
    EXPECT_TRUE(AdmobConsentPlugin::IsValidPublisherId("pub-0123456789012345"));
    EXPECT_FALSE(AdmobConsentPlugin::IsValidPublisherId("pub-012345678901234"));
    EXPECT_FALSE(AdmobConsentPlugin::IsValidPublisherId("pu1-0123456789012345"));
    WriteSettings("ConsentManager", R"({"admobPublisherId": "pub-0123456789012345"})");
    std::vector<AdmobConsentObject::Status> got;
    engine::Locale::SetRegionCode(std::string("FR"));
    AdmobConsentObject::Instance()->CheckConsent([&](AdmobConsentObject::Status s) { got.push_back(s); });
    // Two frames after each call let its answer arrive before the next one is made, which fixes
    // the order of the results.
    Frames(2);
    AdmobConsentObject::Instance()->SetConsent([&](AdmobConsentObject::Status s) { got.push_back(s); }, false);
    Frames(2);
    // The refusal just given led to NonPersonalized in FR; in JP the region wins and the answer is
    // Insensitive.
    engine::Locale::SetRegionCode(std::string("JP"));
    AdmobConsentObject::Instance()->CheckConsent([&](AdmobConsentObject::Status s) { got.push_back(s); });
    Frames(2);
    using S = AdmobConsentObject::Status;
    EXPECT_EQ(got, (std::vector<S>{S::Unknown, S::NonPersonalized, S::Insensitive}));
}

// ---- nothing leaves before consent ---------------------------------------------------------------

class ConsentGateTest : public ConsentTest {
protected:
    void SetUp() override {
        ConsentTest::SetUp();
        ASSERT_TRUE(server.Start());
        // A valid JSON body lets the fetch after the accept end with Error::None.
        server.SetResponse({200, R"({"flag": true})"});
    }
    void TearDown() override {
        server.Stop();
        ConsentTest::TearDown();
    }
    // Each analytics service logs its calls to a file of its own, such as
    // data/Analytics/tenjin.jsonl, so a missing file means that nothing was sent.
    std::string FileOf(const char* name) const { return dir / ("data/Analytics/" + std::string(name) + ".jsonl"); }
    servicestest::LocalHttpServer server;
};

TEST_F(ConsentGateTest, ASensitiveRegionSendsNothingAnywhereUntilAccept) {
    engine::Locale::SetRegionCode(std::string("FR"));
    WriteSettings("RemoteConfigManager",
                  R"({"remoteConfigUrl": ")" + server.Url() + R"(", "isABTesting": true, "timeout": {"unit": "Seconds", "value": 0}})");
    Consent().Init();
    // Every outbound path is tried before the answer.
    Lumetta::StageScoreManager::Default().StartStage(0);
    Lumetta::StageScoreManager::Default().Success(0, 10, 0);
    Lumetta::Analytics::AnalyticsManager::Instance().SendEvent(
        Lumetta::Analytics::DefaultEventKeys::PostBestScoreKey(), 10);
    std::optional<Lumetta::RemoteConfig::RemoteConfigManager::Error> fetched;
    Lumetta::RemoteConfig::RemoteConfigManager::Instance()->FetchAsync(
        [&](Lumetta::RemoteConfig::RemoteConfigManager::Error e) { fetched = e; });
    Lumetta::Analytics::AnalyticsServices::Instance().InitTenjin(true);
    Lumetta::Analytics::TenjinService::Instance().GetDeeplink([](const auto&) {});
    // Six hundred frames give an early send time to surface; the fetch stays without a result
    // instead of failing, as it waits for the gate.
    Frames(10 * 60);
    for (const char* name : {"firebase", "tenjin", "facebook", "dropstrike"})
        EXPECT_FALSE(engine::Files::Exists(FileOf(name))) << name;
    EXPECT_EQ(server.RequestCount(), 0);
    EXPECT_FALSE(fetched.has_value());

    PressAccept();
    // The accept opens the gate, and the fetch asked for earlier goes out by itself, without a
    // second FetchAsync.
    ASSERT_TRUE(RunUntil([&] { return fetched.has_value(); }));
    EXPECT_GE(server.RequestCount(), 1);
    Settle();
    for (const char* name : {"firebase", "tenjin", "facebook", "dropstrike"})
        EXPECT_TRUE(engine::Files::Exists(FileOf(name))) << name;
    // Events raised before the accept were held back, not dropped: they come out in the order they
    // were raised, with the explicitly sent post_best_score last.
    EXPECT_EQ(Names(Calls(FileOf("dropstrike"), "CustomEvent")),
              (std::vector<std::string>{"playthrough_start", "stage_first_start", "stage_start", "stage_first_end",
                                        "stage_end", "post_score", "post_best_score"}));
    EXPECT_EQ(fetched, Lumetta::RemoteConfig::RemoteConfigManager::Error::None);
}

}  // namespace
