/*
 * Drives the analytics front through its public calls and judges the outcome mostly by the
 * JSON-lines files its back ends write under data/Analytics. Name correction, event keys and key
 * filters are checked on plain objects, while the later tests use a fixture with settings written
 * and helpers to open consent and run frames. The usual path is StartBackEnds, then SendEvent,
 * then reading a back end's file with Calls and comparing names or parameters. Events sent before
 * StartBackEnds have to wait, which the consent and time-out tests use. The manager, the consent
 * gate and the services are shared instances, so a test that changes the build type or wants a
 * fresh start resets them first. The last tests check the line files themselves: rotation,
 * immediate writes and torn lines.
 */
#include "services/app/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <fstream>

#include <stdexcept>

#include "ServicesFlowTestSupport.h"
#include "engine/core/Log.h"
#include "services/app/ApplicationStatusDetector.h"
#include "services/app/DefaultEventKeys.h"
#include "services/app/EventKeyFilter.h"
#include "services/app/EventKeyValidator.h"
#include "services/app/InGameItemLogger.h"
#include "services/app/JsonLinesFile.h"
#include "services/app/LogAnalyticsAdapter.h"

namespace {

using namespace Lumetta::Analytics;
using Lumetta::Ternary;
using Lumetta::Consent::ConsentGate;

// ---- names --------------------------------------------------------------------------------

struct NameCase {
    // Passed to the validator unchanged, so it may hold bytes outside ASCII.
    std::string input;
    std::string valid;
    // One entry per fault in the order found; a character that is wrong twice is listed twice. An
    // empty list means the name passed as it stood.
    std::vector<std::string> errors;
};

class AnalyticsNameTest : public ::testing::TestWithParam<NameCase> {};

// The corrected name and the error list are compared apart, since a usable name still comes with a
// report of what was changed. HasError must agree with whether that list is empty.
TEST_P(AnalyticsNameTest, NamesAreCorrectedAndTheCorrectionsReported) {
    const EventKeyValidator::Validation v = EventKeyValidator::Instance().Validate(GetParam().input);
    EXPECT_EQ(v.validName, GetParam().valid);
    EXPECT_EQ(v.errors, GetParam().errors);
    EXPECT_EQ(v.HasError(), !GetParam().errors.empty());
}

// Separators such as '-', ' ', '.' and '+' turn into '_', while '!' and the two-byte UTF-8
// character are removed, the latter reported as one character. A reserved prefix is kept behind an
// added 'X', and 45 letters are cut to 40. "!!" shows the order of the checks: both characters are
// removed and reported first, then the empty remainder is reported and replaced by "Invalid",
// which makes three errors.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnalyticsNameTest,
    ::testing::Values(NameCase{"stage_start", "stage_start", {}},
                      NameCase{"ad-interstitial start", "ad_interstitial_start", {"Wrong char:-", "Wrong char: "}},
                      NameCase{"a.b+c", "a_b_c", {"Wrong char:.", "Wrong char:+"}},
                      NameCase{"sk!n\xC3\xA9", "skn", {"Wrong char:!", "Wrong char:\xC3\xA9"}},
                      NameCase{"firebase_open", "Xfirebase_open", {"Invalid prefix:firebase_"}},
                      NameCase{"google_x", "Xgoogle_x", {"Invalid prefix:google_"}},
                      NameCase{"ga_x", "Xga_x", {"Invalid prefix:ga_"}},
                      NameCase{"dropstrike_event", "Xdropstrike_event", {"Invalid prefix:dropstrike_"}},
                      NameCase{std::string(45, 'a'), std::string(40, 'a'), {"Name is too long"}},
                      NameCase{"", "Invalid", {"Name is empty"}},
                      NameCase{"!!", "Invalid", {"Wrong char:!", "Wrong char:!", "Name is empty"}}));

TEST(AnalyticsEventKeyTest, KeysStoreTheCorrectedNamesAndTheirTypes) {
    // The template arguments give the parameter types and the strings give the names, event name
    // first. Parameter names go through the same correction, so "level name" is stored as
    // "level_name".
    const EventKey<std::string, bool> key("ad-interstitial start", "level name", "success");
    EXPECT_EQ(key.EventName(), "ad_interstitial_start");
    EXPECT_EQ(key.ParameterNames(), (std::vector<std::string>{"level_name", "success"}));
    EXPECT_EQ(key.ParameterTypes(), (std::vector<ParameterType>{ParameterType::String, ParameterType::Bool}));
    EXPECT_EQ(key.ParameterCount(), 2);
    // No main parameter is chosen in the constructor call, so the first one counts as the main
    // one.
    EXPECT_EQ(key.MainParamIndex(), 0);
    const EventKey<> prefixed("firebase_thing");
    EXPECT_EQ(prefixed.EventName(), "Xfirebase_thing");
}

// ---- filters --------------------------------------------------------------------------------

TEST(AnalyticsFilterTest, FiltersAndTheirCombinations) {
    // The three keys differ in parameter count as well as in name, so one set of keys serves both
    // the count filters and the name filters.
    const EventKey<> zero("zero");
    const EventKey<int32_t> one("one", "v");
    const EventKey<int32_t, int32_t> two("two", "a", "b");
    auto all = std::make_shared<AllFilter>();
    auto zeroArg = std::make_shared<ZeroArgFilter>();
    auto oneArg = std::make_shared<OneArgFilter>();
    auto named = std::make_shared<EventNameFilter>(std::set<std::string, std::less<>>{"one", "two"});
    // The list holds addresses, not names, so a key has to stay alive and be the very object that
    // is later sent in order to match.
    auto listed = std::make_shared<EventKeyListFilter>(std::set<const IEventKey*>{&two});
    const auto notOne = Not(oneArg);
    // Only "two" passes both halves: "zero" is not among the names, and "one" is named but has
    // exactly one argument.
    const auto namedNotOne = And(named, notOne);

    // One filter with its expected answer for each of the three keys.
    struct Row {
        EventKeyFilterPtr filter;
        bool zero, one, two;
    };
    const std::vector<Row> rows{{all, true, true, true},        {zeroArg, true, false, false},
                                {oneArg, false, true, false},   {named, false, true, true},
                                {listed, false, false, true},   {notOne, true, false, true},
                                {namedNotOne, false, false, true}};
    // The row index is printed on failure because the rows carry no names.
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].filter->IsTargetEventKey(zero), rows[i].zero) << i;
        EXPECT_EQ(rows[i].filter->IsTargetEventKey(one), rows[i].one) << i;
        EXPECT_EQ(rows[i].filter->IsTargetEventKey(two), rows[i].two) << i;
    }
    // A key equal in name but another object is not in a key list.
    const EventKey<int32_t, int32_t> twin("two", "a", "b");
    // A twin with the same name and parameters still fails, because its address differs.
    EXPECT_FALSE(listed->IsTargetEventKey(twin));
    // And of an And takes its members.
    auto nested = std::dynamic_pointer_cast<const AndFilter>(And(namedNotOne, all));
    // The cast gives null if And returned some other filter type; stopping here keeps the next
    // line from dereferencing it.
    ASSERT_TRUE(nested);
    // namedNotOne brings its two members and `all` is the third. Without the flattening the count
    // would be 2.
    EXPECT_EQ(nested->Members().size(), 3u);
}

// ---- the front and the back ends --------------------------------------------------------------

class AnalyticsTest : public servicestest::ServicesFlowTest {
protected:
    // The settings are in place before a test body sends or activates anything.
    void SetUp() override {
        ServicesFlowTest::SetUp();
        WriteValidAnalyticsSettings();
    }
    // Consent given and the back ends started, as the consent manager does.
    void StartBackEnds() {
        // The gate is opened before activation, so the back ends find consent already given when
        // they start. Frames run on both sides of the worker join, so steps that depend on the
        // worker's result also get frames to finish in. Tests can then read the files without
        // waiting further.
        ConsentGate::SetState(Ternary::True);
        AnalyticsManager::Instance().Activate(true);
        Frames(2);
        TenjinService::Instance().JoinWorker();
        Frames(2);
    }
    // Relies on the fixture's own folder, so each path belongs to the running test's data. The
    // file need not exist yet.
    std::string FileOf(const char* name) const { return dir / ("data/Analytics/" + std::string(name) + ".jsonl"); }
};

// No build flag is set here, so the fixture's default state counts as a release build. The vectors
// are compared whole, so a changed order fails just as a missing adapter does.
TEST_F(AnalyticsTest, AReleaseBuildFansOutToEveryAdapterInOrder) {
    std::vector<std::string> names;
    for (const auto& adapter : AnalyticsManager::Instance().Adapters()) names.push_back(adapter->ToString());
    EXPECT_EQ(names, (std::vector<std::string>{"LogAnalyticsAdapter", "TenjinAdapter", "FirebaseAnalyticsAdapter",
                                               "FacebookAnalyticsAdapter", "EngineAnalyticsAdapter"}));
}

TEST_F(AnalyticsTest, ADevelopmentBuildLogsAndOnlyFirebaseReceivesWithCollectionOff) {
    engine::Application::SetDevelopmentBuild(true);
    // The instance is dropped after the flag is set, so the next Instance() call picks its
    // adapters as a development build.
    AnalyticsManager::ResetInstance();
    std::vector<std::string> names;
    for (const auto& adapter : AnalyticsManager::Instance().Adapters()) names.push_back(adapter->ToString());
    EXPECT_EQ(names, (std::vector<std::string>{"LogAnalyticsAdapter", "FirebaseAnalyticsAdapter"}));
    engine::LogCapture log;
    StartBackEnds();
    AnalyticsManager::Instance().SendEvent(DefaultEventKeys::EndStageKey(), std::string("Normal:000001"), true);
    // The log text spells the bool as "True", unlike the numbers and JSON values the back ends get
    // for the same parameter.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "AnalyticsEvent:stage_end, level_name=Normal:000001, success=True"));
    // The value is optional, so this fails both when collection is on and when it was never set.
    // Off has to be an explicit choice.
    EXPECT_EQ(FirebaseAnalyticsService::Instance().collectionEnabled(), std::optional<bool>(false));
    // Nothing may reach any back end's file here, even though consent was given and the services
    // were started.
    EXPECT_TRUE(Lines(FileOf("firebase")).empty());
    EXPECT_TRUE(Lines(FileOf("tenjin")).empty());
    EXPECT_TRUE(Lines(FileOf("facebook")).empty());
    EXPECT_TRUE(Lines(FileOf("dropstrike")).empty());
}

TEST_F(AnalyticsTest, AReleaseBuildWritesNoEventLogLine) {
    // The capture has to exist before the event is sent, or a line written by SendEvent would be
    // missed.
    engine::LogCapture log;
    AnalyticsManager::Instance().SendEvent(DefaultEventKeys::StartPlaythroughKey());
    EXPECT_FALSE(log.Contains("AnalyticsEvent:"));
}

TEST_F(AnalyticsTest, FirebaseGetsEveryEventWithTypedParameters) {
    StartBackEnds();
    AnalyticsManager::Instance().SendEvent(DefaultEventKeys::EndStageKey(), std::string("Normal:000003"), false);
    AnalyticsManager::Instance().SendEvent(DefaultEventKeys::IntervalFromLastInterstitialKey(), 12.5);
    // 5000000000 does not fit in 32 bits, so a narrowing on the way to the file would change the
    // value checked below.
    AnalyticsManager::Instance().SendEvent(DefaultEventKeys::PostStageScoreKey(), std::string("Normal:000003"),
                                           int64_t{5000000000}, 2);
    const auto events = Calls(FileOf("firebase"), "LogEvent");
    // A fatal check, because the lines below index into the list.
    ASSERT_EQ(Names(events), (std::vector<std::string>{"stage_end", "interval_from_last_interstitial", "post_score"}));
    // A bool goes out as a long, so false is 0. Parameters form an array and keep the order of the
    // key.
    EXPECT_EQ(events[0]["parameters"], Json::parse(R"([{"name":"level_name","string":"Normal:000003"},
                                                         {"name":"success","long":0}])"));
    EXPECT_EQ(events[1]["parameters"], Json::parse(R"([{"name":"interval","double":12.5}])"));
    EXPECT_EQ(events[2]["parameters"][1], Json::parse(R"({"name":"score","long":5000000000})"));
}

// Five events go in and three come out: stage_start and play_10_times are left out. Each line
// carries one value, that of the main parameter, so the 2 sent with stage_first_end does not
// appear.
TEST_F(AnalyticsTest, TenjinGetsOnlyItsThreeEventsWithTheMainValue) {
    StartBackEnds();
    AnalyticsManager& analytics = AnalyticsManager::Instance();
    analytics.SendEvent(DefaultEventKeys::StartStageKey(), std::string("Normal:000001"));
    analytics.SendEvent(DefaultEventKeys::FirstClearStageKey(), std::string("Normal:000001"), 2);
    analytics.SendEvent(DefaultEventKeys::PostBestScoreKey(), 120);
    analytics.SendEvent(DefaultEventKeys::UnlockAchievementKey(), std::string("games10"));
    analytics.SendEvent(DefaultEventKeys::Play10TimesKey());
    const auto events = Calls(FileOf("tenjin"), "SendEvent");
    ASSERT_EQ(Names(events), (std::vector<std::string>{"stage_first_end", "post_best_score", "unlock_achievement"}));
    EXPECT_EQ(events[0]["value"], "Normal:000001");
    // The value is written as text even when the parameter was a number.
    EXPECT_EQ(events[1]["value"], "120");
    EXPECT_EQ(events[2]["value"], "games10");
    // This key is a different object with the same event name and no parameters. It still gets
    // through, so the choice goes by name, and with no main parameter the "value" member is left
    // out altogether.
    const EventKey<> bare("post_best_score");
    analytics.SendEvent(bare);
    const auto again = Calls(FileOf("tenjin"), "SendEvent");
    // Three lines from before plus the new one; the file is appended to, so the new event is at
    // index 3.
    ASSERT_EQ(again.size(), 4u);
    EXPECT_FALSE(again[3].contains("value"));
}

struct FacebookCase {
    // Each case sends exactly one event, which lets the events in the file be matched to the cases
    // by index.
    std::function<void(AnalyticsManager&)> send;
    std::string expected;  // the LogAppEvent line without "seq" and "call"
};

TEST_F(AnalyticsTest, FacebookGetsItsOwnNamesBoolsAsNumbersAndTheScoreToSum) {
    StartBackEnds();
    // Some events are renamed, while skin_get and playthrough_start keep their names. Parameters
    // can be renamed on their own, as skin_id becoming fb_content_id shows. The rating 4 moves out
    // of the parameters into valueToSum as 4.0, and a maximum of 5 takes its place. True becomes
    // 1, and an event without parameters has no "parameters" member.
    const std::vector<FacebookCase> cases{
        {[](AnalyticsManager& a) { a.SendEvent(DefaultEventKeys::FirstClearStageKey(), std::string("Normal:000002"), 1); },
         R"({"name":"fb_mobile_level_achieved","parameters":{"fb_level":"Normal:000002","failure_count":1}})"},
        {[](AnalyticsManager& a) { a.SendEvent(DefaultEventKeys::PostRateScoreKey(), 4); },
         R"({"name":"fb_mobile_rate","valueToSum":4.0,"parameters":{"fb_max_rating_value":5}})"},
        {[](AnalyticsManager& a) { a.SendEvent(DefaultEventKeys::UnlockAchievementKey(), std::string("a1")); },
         R"({"name":"fb_mobile_achievement_unlocked","parameters":{"fb_content_id":"a1"}})"},
        {[](AnalyticsManager& a) { a.SendEvent(DefaultEventKeys::CompleteTutorialKey(), true); },
         R"({"name":"fb_mobile_tutorial_completion","parameters":{"fb_success":1}})"},
        {[](AnalyticsManager& a) { a.SendEvent(DefaultEventKeys::GetSkinKey(), std::string("ball_3"), 1); },
         R"({"name":"skin_get","parameters":{"fb_content_id":"ball_3","quantity":1}})"},
        {[](AnalyticsManager& a) { a.SendEvent(DefaultEventKeys::StartPlaythroughKey()); },
         R"({"name":"playthrough_start"})"},
    };
    for (const FacebookCase& c : cases) c.send(AnalyticsManager::Instance());
    const auto events = Calls(FileOf("facebook"), "LogAppEvent");
    // Equal counts are required before going on, since the loop pairs events with cases by
    // position.
    ASSERT_EQ(events.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        // Works on a copy without the two bookkeeping members: "seq" depends on the position in
        // the file, and "call" was already used to select the line.
        Json line = events[i];
        line.erase("seq");
        line.erase("call");
        EXPECT_EQ(line, Json::parse(cases[i].expected)) << i;
    }
    // The activation is reported once at start-up and is not repeated with each event.
    EXPECT_EQ(Calls(FileOf("facebook"), "ActivateApp").size(), 1u);
}

TEST_F(AnalyticsTest, TheEngineServiceGetsNamesAndParameterMaps) {
    StartBackEnds();
    AnalyticsManager::Instance().SendEvent(DefaultEventKeys::EndRewardAdKey(), std::string("SkipStage"), true);
    AnalyticsManager::Instance().SendEvent(DefaultEventKeys::FailToShowRateDialogKey());
    const auto events = Calls(FileOf("dropstrike"), "CustomEvent");
    ASSERT_EQ(events.size(), 2u);
    // Here a bool stays a JSON true, where Firebase and Facebook get a number.
    EXPECT_EQ(events[0]["data"], Json::parse(R"({"ad_key":"SkipStage","ad_watch_all":true})"));
    EXPECT_EQ(events[1]["name"], "fail_to_show_rate_dialog");
    // No parameters means no "data" member, rather than an empty object.
    EXPECT_FALSE(events[1].contains("data"));
}

TEST_F(AnalyticsTest, NothingIsWrittenBeforeConsentAndWaitingEventsGoOutAfterIt) {
    // Sent while consent is still undecided, so it must wait and not be lost.
    AnalyticsManager::Instance().SendEvent(DefaultEventKeys::FirstClearStageKey(), std::string("Normal:000001"), 0);
    Frames(3);
    // The files must not exist at all; an empty file would already count as a write before
    // consent.
    for (const char* name : {"firebase", "tenjin", "facebook", "dropstrike"})
        EXPECT_FALSE(engine::Files::Exists(FileOf(name))) << name;
    StartBackEnds();
    // Exactly one entry in each file: the waiting event goes out once, under the name each back
    // end uses for it.
    EXPECT_EQ(Names(Calls(FileOf("tenjin"), "SendEvent")), (std::vector<std::string>{"stage_first_end"}));
    EXPECT_EQ(Names(Calls(FileOf("facebook"), "LogAppEvent")), (std::vector<std::string>{"fb_mobile_level_achieved"}));
    EXPECT_EQ(Names(Calls(FileOf("dropstrike"), "CustomEvent")), (std::vector<std::string>{"stage_first_end"}));
    EXPECT_EQ(Names(Calls(FileOf("firebase"), "LogEvent")), (std::vector<std::string>{"stage_first_end"}));
    // The session start comes before what waited for it.
    EXPECT_EQ(Lines(FileOf("tenjin")).front()["call"], "Connect");
}

TEST_F(AnalyticsTest, ARefusalDropsWhatWaitedAndEverythingAfter) {
    AnalyticsManager::Instance().SendEvent(DefaultEventKeys::StartPlaythroughKey());
    // The gate is closed before the manager hears of the refusal, the same order StartBackEnds
    // uses for consent.
    ConsentGate::SetState(Ternary::False);
    AnalyticsManager::Instance().Activate(false);
    // 40 seconds at 60 frames a second, longer than the thirty-second wait, so anything still
    // queued would have had time to show itself.
    Frames(40 * 60);
    AnalyticsManager::Instance().SendEvent(DefaultEventKeys::Play10TimesKey());
    for (const char* name : {"firebase", "tenjin", "facebook", "dropstrike"})
        EXPECT_FALSE(engine::Files::Exists(FileOf(name))) << name;
    // At least the two events of this test, one sent before the refusal and one after it.
    EXPECT_GE(EngineAnalyticsService::Instance().DroppedCount(), 2u);
}

TEST_F(AnalyticsTest, AFirebaseEventWaitsThirtySecondsForTheStartUpThenIsDropped) {
    // With consent given from the outset, only the missing start-up holds the event back.
    ConsentGate::SetState(Ternary::True);
    engine::LogCapture log;
    AnalyticsManager::Instance().SendEvent(DefaultEventKeys::StartPlaythroughKey());
    // 29 seconds of frames, just inside the limit, so activating now must still deliver the event.
    Frames(29 * 60);
    AnalyticsManager::Instance().Activate(true);
    Frames(2);
    EXPECT_EQ(Names(Calls(FileOf("firebase"), "LogEvent")), (std::vector<std::string>{"playthrough_start"}));

    // Both the manager and the services are replaced, so start-up is pending again for the second
    // event. Consent stays given and Activate is not called, which leaves the time limit as the
    // cause of the drop.
    AnalyticsManager::ResetInstance();
    AnalyticsServices::ResetInstance();
    AnalyticsManager::Instance().SendEvent(DefaultEventKeys::Play10TimesKey());
    Frames(31 * 60);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "AnalyticsEvent:play_10_times dropped"));
    // The one line is from the first half; the file outlives the reset, and the dropped event
    // added nothing.
    EXPECT_EQ(Calls(FileOf("firebase"), "LogEvent").size(), 1u);
}

// Fails on every event. Only the core send is overridden, so the exception leaves through the same
// path a real adapter's would.
class ThrowingAdapter final : public AnalyticsAdapter {
public:
    void SendEventCore(const IEventKey&, const std::vector<AnalyticsValue>&) override {
        throw std::runtime_error("boom");
    }
    // This name is expected in the warning, which is how a reader of the log tells which adapter
    // failed.
    std::string ToString() const override { return "ThrowingAdapter"; }
};

TEST_F(AnalyticsTest, AFailingAdapterIsLoggedAndTheNextStillRuns) {
    AnalyticsManager& analytics = AnalyticsManager::Instance();
    auto thrower = std::make_shared<ThrowingAdapter>();
    // Added before the recorder, so the recorder is reached only if the loop goes on after the
    // exception.
    analytics.AddAdapter(thrower);
    auto& recorder = Record();
    engine::LogCapture log;
    analytics.SendEvent(DefaultEventKeys::StartPlaythroughKey());
    EXPECT_EQ(recorder.Names(), (std::vector<std::string>{"playthrough_start"}));
    // The warning joins the event with its (here empty) argument list, the adapter name and, on a
    // second line, the text of the exception.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Fail to send event:playthrough_start() @ ThrowingAdapter\nboom"));
    analytics.RemoveAdapter(thrower.get());
    // Without clearing, the warning from the first send would still be found and the last check
    // would fail.
    log.Clear();
    analytics.SendEvent(DefaultEventKeys::StartPlaythroughKey());
    EXPECT_FALSE(log.Contains("Fail to send event"));
}

// Four calls give three events: the item with quantity 0 is not reported. Coins without a named
// type are reported as "default", and consuming 5 is sent as -5.
TEST_F(AnalyticsTest, ItemEventsCarryTheTypeIdAndSignedQuantity) {
    auto& recorder = Record();
    InGameItemLogger& items = InGameItemLogger::Instance();
    items.GetSkin("ball_2");
    items.GetVirtualCoin(30);
    items.ConsumeVirtualCoin("Gem", 5);
    items.GetItem("key", "chest", 0);
    ASSERT_EQ(recorder.Names(), (std::vector<std::string>{"skin_get", "virtualcoin_get", "virtualcoin_consume"}));
    EXPECT_EQ(recorder.sent[0].parameterNames, (std::vector<std::string>{"skin_id", "quantity"}));
    EXPECT_EQ(recorder.sent[1].Text(0), "default");
    EXPECT_EQ(recorder.sent[2].Text(0), "Gem");
    EXPECT_EQ(recorder.sent[2].Text(1), "-5");
}

struct FacebookSettingsCase {
    // JSON text of the whole array, pasted into the settings as it stands, so a row can hold none,
    // one or several ids.
    const char* ids;
    const char* identifier;
    const char* error;  // empty: valid
};

TEST_F(AnalyticsTest, FacebookSettingsAreCheckedBeforeTheSdkStarts) {
    // The list must hold exactly one id, and that id must be neither empty nor "0". The demo id is
    // accepted only for the demo identifier itself or one that continues it after a dot:
    // ".demo.sample" passes, but ".demonstration" merely starts with the same letters and is
    // refused.
    const std::vector<FacebookSettingsCase> cases{
        {R"(["2000000000000002"])", "com.dropstrike.game", ""},
        {R"(["1", "2"])", "com.dropstrike.game", "FacebookSettings.AppIds must be single."},
        {R"([])", "com.dropstrike.game", "FacebookSettings.AppId must NOT be empty."},
        {R"([""])", "com.dropstrike.game", "FacebookSettings.AppId must NOT be empty."},
        {R"(["0"])", "com.dropstrike.game", "FacebookSettings.AppId must NOT be 0."},
        {R"(["1000000000000001"])", "com.dropstrike.game", "FacebookSettings.AppId must not to be Demo's ID in Release Build."},
        {R"(["1000000000000001"])", "com.lumetta.demo", ""},
        {R"(["1000000000000001"])", "com.lumetta.demo.sample", ""},
        {R"(["1000000000000001"])", "com.lumetta.demonstration", "FacebookSettings.AppId must not to be Demo's ID in Release Build."},
    };
    for (const FacebookSettingsCase& c : cases) {
        WriteSettings("AnalyticsSettings", std::string(R"({"facebookAppIds": )") + c.ids +
                                               R"(, "demoFacebookAppId": "1000000000000001", "demoAppIdentifier": "com.lumetta.demo"})");
        // The settings object is kept once loaded; forgetting it makes the next check read the
        // file just written.
        AnalyticsSettings::ForgetInstance();
        engine::Application::SetIdentifier(c.identifier);
        // A new capture for each row, so an error logged by an earlier row cannot satisfy this
        // one.
        engine::LogCapture log;
        EXPECT_EQ(AnalyticsServices::IsFacebookSettingsValid(), std::string(c.error).empty()) << c.ids << c.identifier;
        if (*c.error) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error)) << c.ids << c.identifier;
        }
    }
}

TEST_F(AnalyticsTest, TenjinReconnectsAfterThreeMinutesAway) {
    StartBackEnds();
    ASSERT_EQ(TenjinService::Instance().connectCount(), 1);
    auto* detector = Lumetta::ApplicationStatusDetector::Instance();
    // The clock reads this local by reference, so time moves only when the test adds to it.
    auto t = std::chrono::system_clock::now();
    Lumetta::ApplicationStatusDetector::SetClock([&t] { return t; });
    detector->Suspend();
    // Two minutes away is too short for a reconnect, while exactly three is enough, so the limit
    // itself counts as long enough.
    t += std::chrono::minutes(2);
    detector->Resume();
    EXPECT_EQ(TenjinService::Instance().connectCount(), 1);
    detector->Suspend();
    t += std::chrono::minutes(3);
    detector->Resume();
    EXPECT_EQ(TenjinService::Instance().connectCount(), 2);
    // Has to happen before the test returns, as the installed clock refers to the local `t`.
    Lumetta::ApplicationStatusDetector::SetClock(nullptr);
}

TEST_F(AnalyticsTest, TheKeyIsNeverLoggedInFull) {
    engine::Application::SetDevelopmentBuild(true);
    engine::LogCapture log;
    AnalyticsServices::Instance().InitTenjin(true);
    // The start of the key is expected in the log so that one key can be told from another; the
    // complete text must not appear.
    EXPECT_TRUE(log.Contains("Tenjin API key: ABCD"));
    EXPECT_FALSE(log.Contains("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"));
}

// ---- the deferred deep link --------------------------------------------------------------------

struct DeeplinkCase {
    // Becomes part of the test's name, so GoogleTest needs it to be unique and free of spaces and
    // punctuation.
    const char* name;
    TenjinService::DeeplinkData data;
    std::vector<std::string> properties;  // user properties set, in order
};

// AnalyticsTest is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AnalyticsDeeplinkTest : public AnalyticsTest, public ::testing::WithParamInterface<DeeplinkCase> {};

TEST_P(AnalyticsDeeplinkTest, TheFirstSessionFillsUserPropertiesFromTheDeepLink) {
    // Set before the start, since the connection made during start-up is what reads the data.
    TenjinService::Instance().SetDeeplinkData(GetParam().data);
    StartBackEnds();
    EXPECT_EQ(Names(Calls(FileOf("firebase"), "SetUserProperty")), GetParam().properties);
}

// Properties are set only when is_first_session is true, in either spelling; false or absent gives
// none. An organic install sets the network but leaves out its campaign id. Otherwise a campaign
// id takes precedence, and the deep link URL is used only when there is none: "campaign" has both
// and sets campaign_id alone, while "urlWithoutCampaign" sets the URL.
INSTANTIATE_TEST_SUITE_P(
    Data, AnalyticsDeeplinkTest,
    ::testing::Values(
        DeeplinkCase{"organic",
                     {{"is_first_session", "True"}, {"ad_network", "Organic"}, {"campaign_id", "c1"}},
                     {"custom_first_open_time", "ad_network"}},
        DeeplinkCase{"campaign",
                     {{"is_first_session", "true"},
                      {"advertising_id", "ad-1"},
                      {"ad_network", "unity"},
                      {"campaign_id", "c1"},
                      {"deferred_deeplink_url", "x://y"}},
                     {"custom_first_open_time", "advertising_id", "ad_network", "campaign_id"}},
        DeeplinkCase{"urlWithoutCampaign",
                     {{"is_first_session", "true"}, {"ad_network", "unity"}, {"deferred_deeplink_url", "x://y"}},
                     {"custom_first_open_time", "ad_network", "deferred_deeplink_url"}},
        DeeplinkCase{"notFirst", {{"is_first_session", "false"}, {"ad_network", "unity"}}, {}},
        DeeplinkCase{"unknownSession", {{"ad_network", "unity"}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsTest, TheStandInAnswersAFirstSessionOnlyOnce) {
    StartBackEnds();
    EXPECT_EQ(Names(Calls(FileOf("firebase"), "SetUserProperty")),
              (std::vector<std::string>{"custom_first_open_time", "ad_network"}));
    // Drops the services and starts them again over the same data folder, as a second launch of
    // the app would.
    ForgetServices();
    WriteValidAnalyticsSettings();
    StartBackEnds();
    // Still the two lines of the first start. A second first-session answer would have made it
    // four.
    EXPECT_EQ(Calls(FileOf("firebase"), "SetUserProperty").size(), 2u);
}

// ---- the files ------------------------------------------------------------------------------------

TEST_F(AnalyticsTest, BackEndFilesStayBoundedByRotation) {
    const std::string path = dir / "lines.jsonl";
    Lumetta::JsonLinesFile file(path, 100);
    // 30 characters plus the newline make 31 bytes, so three lines (93) fit into 100 and a fourth
    // (124) does not.
    const std::string line(30, 'x');
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(file.Append(line));
    const auto size = std::filesystem::file_size(path);
    EXPECT_LE(size, 100u);
    EXPECT_TRUE(engine::Files::Exists(file.RotatedPath()));
    EXPECT_LE(std::filesystem::file_size(file.RotatedPath()), 100u);
    EXPECT_EQ(size + std::filesystem::file_size(file.RotatedPath()), 7u * 31u - 3u * 31u);
}

// The writer keeps its file open between lines: each line must still be on
// disk the moment Append returns (a crash loses nothing), and a file removed
// under it (the data folder cleared) must be made anew rather than written
// into the void.
TEST_F(AnalyticsTest, AppendedLinesAreInTheFileAtOnceAndSurviveItsRemoval) {
    const std::string path = dir / "open.jsonl";
    Lumetta::JsonLinesFile file(path);
    ASSERT_TRUE(file.Append("{\"seq\":1}"));
    // Read while the writer is still open, so a line held back in a buffer would show up as
    // missing. An unreadable file counts as empty and fails too.
    EXPECT_EQ(engine::Files::ReadAllText(path).value_or(""), "{\"seq\":1}\n");
    ASSERT_TRUE(file.Append("{\"seq\":2}"));
    EXPECT_EQ(engine::Files::ReadAllText(path).value_or(""), "{\"seq\":1}\n{\"seq\":2}\n");

    // The folder "gone" is not there yet, so the first Append has to create it along with the
    // file.
    const std::string movedPath = dir / "gone/a.jsonl";
    Lumetta::JsonLinesFile moved(movedPath);
    ASSERT_TRUE(moved.Append("{\"seq\":1}"));
    // Takes away the folder as well as the file, so the next Append must rebuild both. Only the
    // second line is expected, as the first went with the old file.
    std::filesystem::remove_all(dir / "gone");
    ASSERT_TRUE(moved.Append("{\"seq\":2}"));
    EXPECT_EQ(engine::Files::ReadAllText(movedPath).value_or(""), "{\"seq\":2}\n");
}

// A full disk or a kill left half a line; the next line must not be glued to it.
TEST_F(AnalyticsTest, ATornLastLineIsDroppedBeforeTheNextIsAppended) {
    const std::string path = dir / "torn.jsonl";
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the writer opens the file. The last record has no newline, which marks it as unfinished.
    std::ofstream(path, std::ios::binary) << "{\"seq\":0}\n{\"seq\":1,\"fa";
    Lumetta::JsonLinesFile file(path);
    ASSERT_TRUE(file.Append("{\"seq\":2}"));
    EXPECT_EQ(engine::Files::ReadAllText(path).value_or(""), "{\"seq\":0}\n{\"seq\":2}\n");

    // The counterpart: a file that ends in a newline has no torn line, so its last record must be
    // kept.
    const std::string whole = dir / "whole.jsonl";
    std::ofstream(whole, std::ios::binary) << "{\"seq\":0}\n";
    Lumetta::JsonLinesFile kept(whole);
    ASSERT_TRUE(kept.Append("{\"seq\":1}"));
    EXPECT_EQ(engine::Files::ReadAllText(whole).value_or(""), "{\"seq\":0}\n{\"seq\":1}\n");
}

}  // namespace
