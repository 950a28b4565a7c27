/*
 * Runs the remote config manager against a local HTTP server. A typical test writes a settings
 * asset holding the server's address, opens the consent and analytics gates, fetches, activates,
 * then reads values back through typed getters. A fetched set stays pending until it is activated,
 * so a fetch alone leaves the getters' answers as they were. Time-outs run on game time, which
 * advances only when a test steps frames of 1/60 second. Settings are written before the manager
 * is first used, and the server's request count shows whether an answer came over the network.
 */
#include "services/app/RemoteConfigManager.h"

#include <gtest/gtest.h>

#include <optional>

#include "LocalHttpServer.h"
#include "ServicesFlowTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "services/app/RemoteConfigService.h"

namespace {

using Lumetta::ConfigTimeSpan;
using Lumetta::Ternary;
using Lumetta::Consent::ConsentGate;
using Lumetta::RemoteConfig::RemoteConfigManager;
using Lumetta::RemoteConfig::RemoteConfigService;
using Error = RemoteConfigManager::Error;
using servicestest::LocalHttpServer;

// Each value serves one conversion: 5000000000 does not fit in 32 bits, 3.9 tells truncation from
// rounding, "yes" is a word read as a bool, and "empty" is a key that is present but blank.
constexpr const char* Document = R"({"reengagement": {"notifications": []}, "flag": true, "count": 42,
    "big": 5000000000, "ratio": 2.5, "name": "blue", "empty": "", "cut": 3.9, "word": "yes"})";

class RemoteConfigTest : public servicestest::ServicesFlowTest {
protected:
    // The base set-up comes first because it makes the scratch world the tests write into. If the
    // server cannot start, the fatal assertion keeps the test body from running. The answer set
    // here is only the default; a test replaces it before fetching.
    void SetUp() override {
        ServicesFlowTest::SetUp();
        ASSERT_TRUE(server.Start());
        server.SetResponse({200, Document});
    }
    void TearDown() override {
        server.Stop();
        ServicesFlowTest::TearDown();
    }
    // `extra` is pasted as raw text before the closing brace, so it must start with a comma and
    // hold whole members, such as `, "isABTesting": true`. A "timeout" in it repeats the key
    // written here, and the later one counts: the 30 second test relies on that.
    void WriteRemoteSettings(const std::string& extra = "") {
        WriteSettings("RemoteConfigManager", R"({"remoteConfigUrl": ")" + server.Url() + R"(", "timeout": {"unit": "Seconds", "value": 2})" + extra + "}");
    }
    RemoteConfigManager& Remote() { return *RemoteConfigManager::Instance(); }
    // Consent given and analytics started: fetches may go out.
    static void Allow() {
        ConsentGate::SetState(Ternary::True);
        Lumetta::Analytics::AnalyticsServices::Instance().InitFirebaseAnalytics(true);
    }
    // Gives nullopt when no callback came within RunUntil's 600 frames, so comparing with an Error
    // also fails on silence. The default span of zero accepts no stored set and makes the manager
    // send a request.
    std::optional<Error> Fetch(ConfigTimeSpan cache = ConfigTimeSpan::Zero()) {
        std::optional<Error> result;
        Remote().FetchAsync(cache, [&](Error e) { result = e; });
        // RunUntil lets the transfer end before each frame, so a slow machine does not use up the
        // 2 seconds of game time in the settings.
        RunUntil([&] { return result.has_value(); });
        return result;
    }

    LocalHttpServer server;
};

TEST_F(RemoteConfigTest, AFetchedSetIsUsedOnlyOnceActivated) {
    WriteRemoteSettings();
    Allow();
    EXPECT_EQ(Fetch(), Error::None);
    EXPECT_EQ(server.RequestCount(), 1);
    EXPECT_EQ(server.RequestLines().at(0), "GET /config.json HTTP/1.1");
    // The set has arrived but is not active yet, so its keys are still unknown.
    EXPECT_FALSE(Remote().ContainsKey("flag"));
    EXPECT_TRUE(Remote().ActivateFetched());
    EXPECT_TRUE(Remote().GetBool("flag", false));
    // The pending set was used up by the first activation, so a second one has nothing to do and
    // says false.
    EXPECT_FALSE(Remote().ActivateFetched());
    // Kept in the data folder: the next launch starts with the activated set.
    Relaunch();
    // Relaunch reopens the stores and this drops the manager held in memory. Without it the old
    // instance could answer "blue" and the test would prove nothing about the disk.
    ForgetServices();
    EXPECT_EQ(Remote().GetString("name", ""), "blue");
}

TEST_F(RemoteConfigTest, TypedReadsConvertAndAMissingKeyWarnsAndGivesTheDefault) {
    WriteRemoteSettings();
    Allow();
    ASSERT_EQ(Fetch(), Error::None);
    Remote().ActivateFetched();
    EXPECT_EQ(Remote().GetInt("count", 0), 42);
    EXPECT_EQ(Remote().GetLong("big", 0), 5000000000);
    // 3.9 is cut to 3; rounding would give 4.
    EXPECT_EQ(Remote().GetLong("cut", 0), 3);
    EXPECT_FLOAT_EQ(Remote().GetFloat("ratio", 0), 2.5f);
    EXPECT_DOUBLE_EQ(Remote().GetDouble("count", 0), 42.0);
    EXPECT_TRUE(Remote().GetBool("word", false));
    // A present value that is no word for true reads as false. The default of true is not used,
    // since the key exists.
    EXPECT_FALSE(Remote().GetBool("name", true));
    // An object is read as compact JSON text, without the space the document has after the colon.
    EXPECT_EQ(Remote().GetString("reengagement", ""), R"({"notifications":[]})");
    // A blank value is still a value: only a missing key gives the default.
    EXPECT_EQ(Remote().GetString("empty", "x"), "");

    // Opened after the reads of present keys, so the count of 2 below is one warning for each of
    // the two missing reads.
    engine::LogCapture log;
    EXPECT_EQ(Remote().GetInt("missing", 7), 7);
    EXPECT_EQ(Remote().GetString("missing", "d"), "d");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "FirebaseRemoteConfig does not contains key: missing"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
}

TEST_F(RemoteConfigTest, DefaultsFromTheSettingsAnswerUntilTheRemoteSetOverridesThem) {
    // Defaults are written as text and converted on reading, so "1" answers GetInt with 1. The
    // remote set replaces them key by key: "count" becomes 42 while "only", absent from the
    // document, keeps "local".
    WriteRemoteSettings(R"(, "defaults": [{"key": "count", "value": "1"}, {"key": "only", "value": "local"}])");
    EXPECT_EQ(Remote().GetInt("count", 0), 1);
    Allow();
    ASSERT_EQ(Fetch(), Error::None);
    Remote().ActivateFetched();
    EXPECT_EQ(Remote().GetInt("count", 0), 42);
    EXPECT_EQ(Remote().GetString("only", ""), "local");
}

// Fields names the members once for both directions, reading a parameter and writing Json(). The
// badge of -1 differs from the fallback's 99, so a freshly built object cannot pass for the
// fallback.
struct Notes final : Lumetta::RemoteConfig::RemoteConfigJson {
    std::vector<int> notifications;
    int badge = -1;
    void Fields(engine::FieldVisitor& v) {
        v("notifications", notifications);
        v("badge", badge);
    }
};

TEST_F(RemoteConfigTest, JsonParametersBecomeObjectsOrTheDefault) {
    // "bad" is a valid string whose content is broken JSON. The document as a whole parses and the
    // fetch succeeds; only the reading of that one parameter fails.
    server.SetResponse({200, R"({"ok": {"notifications": [1, 2], "badge": 3}, "blank": "", "bad": "[1,"})"});
    WriteRemoteSettings();
    Allow();
    ASSERT_EQ(Fetch(), Error::None);
    Remote().ActivateFetched();
    Notes fallback;
    fallback.badge = 99;
    const Notes ok = Remote().GetJson("ok", fallback);
    EXPECT_EQ(ok.notifications, (std::vector<int>{1, 2}));
    EXPECT_EQ(ok.badge, 3);
    EXPECT_EQ(ok.ConfigKey(), "ok");
    // Keys come out in alphabetical order, not in the order of the document or of Fields.
    EXPECT_EQ(ok.Json(), R"({"badge":3,"notifications":[1,2]})");
    EXPECT_EQ(Remote().GetJson("blank", fallback).badge, 99);
    EXPECT_EQ(Remote().GetJson("bad", fallback).badge, 99);
}

TEST_F(RemoteConfigTest, AYoungSetIsReusedWithoutARequestExceptInDevelopmentBuilds) {
    WriteRemoteSettings();
    Allow();
    ASSERT_EQ(Fetch(ConfigTimeSpan::CreateFromTotalHours(12)), Error::None);
    EXPECT_EQ(Fetch(ConfigTimeSpan::CreateFromTotalHours(12)), Error::None);
    EXPECT_EQ(server.RequestCount(), 1);
    EXPECT_EQ(Fetch(ConfigTimeSpan::Zero()), Error::None);
    EXPECT_EQ(server.RequestCount(), 2);

    engine::Application::SetDevelopmentBuild(true);
    EXPECT_EQ(Remote().GetCacheExpiration(), ConfigTimeSpan::Zero());
    // The caller still allows a 12 hour old set, but a development build sends the request anyway,
    // bringing the count to 3.
    EXPECT_EQ(Fetch(ConfigTimeSpan::CreateFromTotalHours(12)), Error::None);
    EXPECT_EQ(server.RequestCount(), 3);
    engine::Application::SetDevelopmentBuild(false);
    EXPECT_EQ(Remote().GetCacheExpiration(), ConfigTimeSpan::CreateFromTotalHours(12));
}

// `name` becomes the suffix of the test's name, so it must be unique and hold only letters, digits
// or underscores.
struct FailureCase {
    const char* name;
    int status;
    const char* body;
};

class RemoteConfigFailureTest : public RemoteConfigTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RemoteConfigFailureTest, ABadAnswerIsAFaultAndActivatesNothing) {
    server.SetResponse({GetParam().status, GetParam().body});
    WriteRemoteSettings();
    Allow();
    EXPECT_EQ(Fetch(), Error::Faulted);
    EXPECT_FALSE(Remote().ActivateFetched());
}

// The first two rows pair a bad status with a well-formed object, the last two a good status with
// an unusable body, so each row fails for one reason. "[1, 2]" is valid JSON but has no keys.
INSTANTIATE_TEST_SUITE_P(Answers, RemoteConfigFailureTest,
                         ::testing::Values(FailureCase{"serverError", 500, "{}"},
                                           FailureCase{"notFound", 404, "{}"},
                                           FailureCase{"notJson", 200, "<html>"},
                                           FailureCase{"notAnObject", 200, "[1, 2]"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteConfigTest, OnlyWebAddressesAreFetched) {
    const std::string local = dir / "secret.json";
    // The file exists and holds a valid object, so the scheme of the address is what makes the
    // fetch fail.
    ASSERT_TRUE(engine::Files::WriteAllText(local, R"({"leak": 1})"));
    WriteSettings("RemoteConfigManager", R"({"remoteConfigUrl": "file://)" + local + R"("})");
    Allow();
    EXPECT_EQ(Fetch(), Error::Faulted);
    Remote().ActivateFetched();
    EXPECT_FALSE(Remote().ContainsKey("leak"));
}

TEST_F(RemoteConfigTest, ASlowAnswerIsATimeOutReportedOnceAndTheTransferStops) {
    server.SetResponse({200, Document, true});
    WriteRemoteSettings();
    Allow();
    std::vector<Error> results;
    // The 1 second passed here takes the place of the 2 seconds in the settings.
    Remote().FetchAsync(ConfigTimeSpan::Zero(), ConfigTimeSpan::CreateFromTotalSeconds(1),
                        [&](Error e) { results.push_back(e); });
    // Waits in real time until the request has reached the server, so the time-out below hits a
    // transfer under way and not one still unsent.
    ASSERT_TRUE(server.WaitForRequests(1, std::chrono::seconds(5)));
    // The server holds its answer: the time-out comes from game time alone.
    for (int i = 0; i < 3 * 60 && results.empty(); ++i) Frames(1);
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(results, (std::vector<Error>{Error::Timeout}));
    // The late answer changes nothing.
    server.Release();
    // Lets the released transfer finish, then gives a late callback three frames in which it could
    // wrongly run.
    RemoteConfigService::Instance().WaitForIdle();
    Frames(3);
    EXPECT_EQ(results, (std::vector<Error>{Error::Timeout}));
    EXPECT_FALSE(Remote().ActivateFetched());
}

TEST_F(RemoteConfigTest, WithoutAnalyticsStartingTheFetchTimesOutUnsent) {
    WriteRemoteSettings(R"(, "timeout": {"unit": "Seconds", "value": 30})");
    ConsentGate::SetState(Ternary::True);
    std::optional<Error> result;
    Remote().FetchAsync([&](Error e) { result = e; });
    // 1740 frames are 29 seconds, just short of the 30 in the settings; the next 120 bring the
    // total to 31.
    Frames(29 * 60);
    EXPECT_FALSE(result.has_value());
    Frames(2 * 60);
    EXPECT_EQ(result, Error::Timeout);
    EXPECT_EQ(server.RequestCount(), 0);
}

TEST_F(RemoteConfigTest, NothingIsFetchedBeforeConsentEvenWithoutATimeOut) {
    // A time-out of 0 means none, so the fetch waits for consent as long as it takes.
    WriteRemoteSettings(R"(, "timeout": {"unit": "Seconds", "value": 0})");
    Lumetta::Analytics::AnalyticsServices::Instance().InitFirebaseAnalytics(true);
    std::optional<Error> result;
    Remote().FetchAsync([&](Error e) { result = e; });
    Frames(120);
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(server.RequestCount(), 0);
    // The waiting fetch goes out by itself once consent is given; FetchAsync is not called again.
    ConsentGate::SetState(Ternary::True);
    ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result, Error::None);
    EXPECT_EQ(server.RequestCount(), 1);
}

TEST_F(RemoteConfigTest, TheGoogleSensitiveRegionRefusesAtOnceWhenTheSettingsSaySo) {
    engine::Locale::SetRegionCode(std::string("CN"));
    WriteRemoteSettings(R"(, "usesInGoogleSensitiveRegion": false, "isABTesting": true)");
    Allow();
    std::optional<Error> result;
    Remote().FetchAsync([&](Error e) { result = e; });
    // No frame has run since the call: the refusal reaches the callback before FetchAsync returns.
    EXPECT_EQ(result, Error::SensitiveRegion);
    Remote().FetchAsyncAndActivateForABTest();
    EXPECT_EQ(Remote().fetchStateForABTest, RemoteConfigManager::FetchStateForABTest::Error);
    EXPECT_EQ(Remote().errorOnFetchedForABTest, Error::SensitiveRegion);
    EXPECT_EQ(server.RequestCount(), 0);
}

TEST_F(RemoteConfigTest, TheLaunchFetchActivatesAndTellsEveryListener) {
    WriteRemoteSettings(R"(, "isABTesting": true)");
    Allow();
    int early = 0, late = 0;
    std::vector<Error> failures;
    Remote().AddFetchedForABTestEventListener([&] { ++early; }, [&](Error e) { failures.push_back(e); });
    Remote().FetchAsyncAndActivateForABTest();
    EXPECT_EQ(Remote().fetchStateForABTest, RemoteConfigManager::FetchStateForABTest::Fetching);
    // A second call while the first is under way is ignored, as the single request and the single
    // call to the early listener show.
    Remote().FetchAsyncAndActivateForABTest();
    ASSERT_TRUE(RunUntil([&] { return early > 0; }));
    EXPECT_EQ(Remote().fetchStateForABTest, RemoteConfigManager::FetchStateForABTest::Fetched);
    EXPECT_EQ(Remote().GetInt("count", 0), 42);
    // A listener added after the fetch has ended is still told, within one frame, and the early
    // one is not told twice.
    Remote().AddFetchedForABTestEventListener([&] { ++late; }, [&](Error e) { failures.push_back(e); });
    Frames(1);
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 1);
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(server.RequestCount(), 1);
}

TEST_F(RemoteConfigTest, WithoutABTestingTheLaunchFetchDoesNothingAndListenersNeverHear) {
    WriteRemoteSettings();
    Allow();
    int heard = 0;
    Remote().AddFetchedForABTestEventListener([&] { ++heard; }, [&](Error) { ++heard; });
    Remote().FetchAsyncAndActivateForABTest();
    Frames(120);
    EXPECT_EQ(Remote().fetchStateForABTest, RemoteConfigManager::FetchStateForABTest::Idle);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(server.RequestCount(), 0);
    engine::LogCapture log;
    Remote().AddFetchedForABTestEventListener(nullptr, [](Error) {});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Actions must not be null."));
}

TEST_F(RemoteConfigTest, ARemoteResourceNameStaysInsideThePackagedResources) {
    server.SetResponse({200, R"({"up": "../../secret", "abs": "/etc/passwd", "fine": "Settings/UserDataManager"})"});
    // Makes the resource that "fine" names, so that one lookup has something to find.
    WriteSettings("UserDataManager", R"({"scoreGroups": [5]})");
    WriteRemoteSettings();
    Allow();
    ASSERT_EQ(Fetch(), Error::None);
    Remote().ActivateFetched();
    Lumetta::UserDataManager* fallback = Lumetta::UserDataManager::Instance();
    engine::LogCapture log;
    EXPECT_EQ(Remote().GetResource<Lumetta::UserDataManager>("up", fallback), fallback);
    EXPECT_EQ(Remote().GetResource<Lumetta::UserDataManager>("abs", fallback), fallback);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "names no packaged resource"));
    // The fallback is null here, so a non-null result can only be the loaded resource.
    EXPECT_NE(Remote().GetResource<Lumetta::UserDataManager>("fine", nullptr), nullptr);
}

// Every initial value differs from the one under the same key in Document, so a member that was
// not written shows up.
class Tunable final : public engine::Behaviour, public Lumetta::RemoteConfig::IRemoteConfigurable {
public:
    bool flag = false;
    int count = 1;
    double ratio = 0.5;
    std::string name = "red";
    void RemoteConfigValues(Lumetta::RemoteConfig::RemoteConfigMembers& members) override {
        members.Bind("flag", flag);
        members.Bind("count", count);
        members.Bind("ratio", ratio);
        members.Bind("name", name);
    }
};

TEST_F(RemoteConfigTest, BoundMembersGiveTheirDefaultsAndTakeActivatedValues) {
    WriteRemoteSettings();
    auto* tunable = engine::GameObject::Create("Tunable")->AddComponent<Tunable>();
    // The component is already in the scene, where registering looks for it. Its four members are
    // bound, and their current values serve as defaults: "name" answers "red" before any fetch.
    Remote().RegisterRemoteConfigValuesInCurrentScene();
    EXPECT_EQ(Remote().remoteConfigBindings.size(), 4u);
    EXPECT_EQ(Remote().GetString("name", ""), "red");
    Allow();
    ASSERT_EQ(Fetch(), Error::None);
    Remote().ActivateFetched();
    EXPECT_TRUE(tunable->flag);
    EXPECT_EQ(tunable->count, 42);
    EXPECT_DOUBLE_EQ(tunable->ratio, 2.5);
    EXPECT_EQ(tunable->name, "blue");
    // A destroyed component is not written to.
    engine::Object::DestroyImmediate(tunable->gameObject());
    Remote().ActivateFetched();
}

TEST_F(RemoteConfigTest, TheInstanceTokenIsLoggedOnlyInPart) {
    engine::Application::SetDevelopmentBuild(true);
    engine::LogCapture log;
    std::string token;
    Remote().GetFirebaseToken([&](bool ok, const std::string& t) {
        EXPECT_TRUE(ok);
        token = t;
    });
    // The callback has run without a frame being stepped. The size is asserted because the log
    // checks below are built from the token: its first 4 characters may appear, the full 32 may
    // not.
    ASSERT_EQ(token.size(), 32u);
    EXPECT_TRUE(log.Contains("FirebaseInstanceId: GetFirebaseToken START"));
    EXPECT_TRUE(log.Contains("FirebaseInstanceId: Token: " + token.substr(0, 4)));
    EXPECT_FALSE(log.Contains(token));
    EXPECT_TRUE(log.Contains("FirebaseInstanceId: GetFirebaseToken END"));
}

TEST_F(RemoteConfigTest, WithoutAnAddressOnlyTheDefaultsAnswer) {
    WriteSettings("RemoteConfigManager", R"({"defaults": [{"key": "k", "value": "v"}]})");
    Allow();
    // With no address there is nothing to ask, and the fetch counts as a success without a request
    // or a pending set.
    EXPECT_EQ(Fetch(), Error::None);
    EXPECT_FALSE(Remote().ActivateFetched());
    EXPECT_EQ(Remote().GetString("k", ""), "v");
    EXPECT_EQ(server.RequestCount(), 0);
}

}  // namespace
