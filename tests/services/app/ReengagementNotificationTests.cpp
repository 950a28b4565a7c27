/*
 * Checks the reminders planned when the player leaves and cancelled when the player returns. The
 * list comes from a remote document served by a local HTTP server, or from the manager's own
 * settings when the remote one is absent or broken. Suspending turns each entry into one or more
 * notifications with consecutive ids and saves how many there are; resuming cancels the pending
 * ones and removes the count. That saved count also lets a later launch clean up. The document
 * must be published and the manager armed before the app is suspended.
 */
#include "services/app/ReengagementNotificationManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "LocalHttpServer.h"
#include "ServicesFlowTestSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/FileNotificationService.h"
#include "services/app/ApplicationStatusDetector.h"
#include "services/app/ConsentGate.h"
#include "services/app/EncryptedPrefs.h"

namespace {

using Lumetta::ApplicationStatusDetector;
using Lumetta::LocalDateTime;
using Lumetta::ReengagementNotification;
using Lumetta::ReengagementNotificationManager;
using Lumetta::Ternary;
using Lumetta::IOUtility::EncryptedPrefs;
using servicestest::LocalHttpServer;
using Json = nlohmann::json;
using namespace std::chrono_literals;

// The first id. Further notifications count up from it across entries, so four of them use
// 1000000001 to 1000000004.
constexpr int Id1 = 1000000001;

// A document of these entries (a JSON array).
Json Doc(const char* entries) { return Json{{"notifications", Json::parse(entries)}}; }

class ReengagementTest : public servicestest::ServicesFlowTest {
protected:
    // The server must listen before Publish asks for its address, because the port is picked at
    // start. The notification service is installed before any manager exists, since a new manager
    // may cancel old notifications straight away.
    void SetUp() override {
        ServicesFlowTest::SetUp();
        ASSERT_TRUE(server.Start());
        service = std::make_shared<engine::FileNotificationService>("");
        engine::LocalNotificationService::SetInstance(service);
        ReengagementNotificationManager::ForgetInstance();
    }
    void TearDown() override {
        server.Stop();
        ReengagementNotificationManager::ForgetInstance();
        engine::LocalNotificationService::SetInstance(nullptr);
        ServicesFlowTest::TearDown();
    }

    void WriteManager(const Json& defaultDoc, int maxRepeat = 10) {
        // The default list is stored as text inside the settings, so it is dumped once by itself
        // and again as part of the whole.
        WriteSettings("ReengagementNotificationManager",
                      Json{{"enablesOnInstall", true},
                           {"defaultReengagementRemoteConfigJson", defaultDoc.dump()},
                           {"modeInDevelopmentBuild", "RemoteConfig"},
                           {"maxRepeatCount", maxRepeat}}
                          .dump());
    }
    // The published remote document.
    void Publish(const std::string& document) {
        server.SetResponse({200, document});
        WriteSettings("RemoteConfigManager",
                      R"({"remoteConfigUrl": ")" + server.Url() + R"(", "timeout": {"unit": "Seconds", "value": 2}})");
    }
    // Start-up as the services start it, with consent given, until the document is in force.
    ReengagementNotificationManager& Start() {
        ReengagementNotificationManager& m = *ReengagementNotificationManager::Instance();
        Lumetta::Consent::ConsentGate::SetState(Ternary::True);
        Lumetta::Analytics::AnalyticsServices::Instance().InitFirebaseAnalytics(true);
        // The answer comes from the server's own thread, so frames run until the manager is armed
        // instead of for a fixed number. EXPECT is used because ASSERT cannot return from a
        // function that gives back a value.
        EXPECT_TRUE(RunUntil([&] { return m.IsArmed(); }));
        return m;
    }
    static ApplicationStatusDetector& Detector() { return *ApplicationStatusDetector::Instance(); }
    // The fallback of -1 keeps a missing count apart from a saved count of 0.
    int SavedCount() const { return EncryptedPrefs::LoadEncryptedInt("reengagement", -1); }
    std::vector<int> PendingIds() const {
        std::vector<int> ids;
        for (const auto& [id, n] : service->Pending()) ids.push_back(id);
        return ids;
    }

    void ExpectTheDefaultListWith(const std::string& published, size_t expectedWarnings);

    LocalHttpServer server;
    std::shared_ptr<engine::FileNotificationService> service;
};

TEST_F(ReengagementTest, SuspendSchedulesTheRemoteListAndReturnCancelsWhatHasNotFired) {
    // The default entry at 3 hours appears in none of the checks below, so the remote list has
    // replaced it and was not added to it.
    WriteManager(Doc(R"([{"body": "Default", "delay": "3h"}])"));
    Publish(Json{{"reengagement", Doc(R"([{"body": "Hi", "delay": "1d"},
        {"title": "Back?", "body": "Pins wait", "badge": 2, "delay": "2h", "repeat": "2h x 3"}])")}}
                .dump());
    Start();
    const auto now = LocalDateTime::NowTimePoint();
    // The window losing focus is the app leaving.
    Detector().OnApplicationFocus(false);

    // The first entry gives one notification and "2h x 3" gives three, so four ids follow each
    // other in the order of the list, not of the fire times.
    ASSERT_EQ(PendingIds(), (std::vector<int>{Id1, Id1 + 1, Id1 + 2, Id1 + 3}));
    const auto& first = service->Pending().at(Id1);
    // An entry without a title shows its body as the title, with a standard line as the text below
    // it.
    EXPECT_EQ(first.title, "Hi");
    EXPECT_EQ(first.text, "Tap to play!");
    EXPECT_EQ(first.fireTime, now + 24h);
    EXPECT_EQ(service->Pending().at(Id1 + 1).fireTime, now + 2h);
    // The delay counts once and the interval for each later repeat: 2h, then 2h + 2h = 4h, then 2h
    // + 2 x 2h = 6h.
    EXPECT_EQ(service->Pending().at(Id1 + 3).fireTime, now + 6h);
    EXPECT_EQ(service->Pending().at(Id1 + 3).title, "Back?");
    EXPECT_EQ(service->Pending().at(Id1 + 3).badge, 2);
    EXPECT_EQ(SavedCount(), 4);

    // The first repeat fires while the player is away; the rest are cancelled on return.
    service->Poll(now + 150min, false);
    // At two and a half hours only the one due at 2h has fired; those at 4h, 6h and 24h are still
    // pending.
    EXPECT_EQ(PendingIds(), (std::vector<int>{Id1, Id1 + 2, Id1 + 3}));
    Detector().OnApplicationFocus(true);
    EXPECT_TRUE(service->Pending().empty());
    EXPECT_FALSE(EncryptedPrefs::HasEncryptedKey("reengagement"));
    // The last of the four ids is cancelled last.
    EXPECT_EQ(service->Lines().back(), R"({"event":"cancelled","id":1000000004})");
}

// The default list is in force: two entries with counts 2 and 3.
void ReengagementTest::ExpectTheDefaultListWith(const std::string& published, size_t expectedWarnings) {
    WriteManager(Doc(R"([{"body": "A", "delay": "1h", "repeat": "1h x 2"},
                         {"body": "B", "delay": "5h", "repeat": "1d x 3"}])"));
    Publish(published);
    // Opened before the start, because the remote document is read and judged while the manager
    // gets armed.
    engine::LogCapture log;
    Start();
    size_t warnings = 0;
    for (const auto& e : log.Entries())
        if (e.level == engine::LogLevel::Warning && e.text.find("reengagement") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, expectedWarnings);
    Detector().Suspend();
    // Counts of 2 and 3 make five ids, a total that tells this list from a remote one.
    EXPECT_EQ(PendingIds(), (std::vector<int>{Id1, Id1 + 1, Id1 + 2, Id1 + 3, Id1 + 4}));
    EXPECT_EQ(SavedCount(), 5);
    Detector().Resume();
    EXPECT_TRUE(service->Pending().empty());
}

TEST_F(ReengagementTest, WithoutTheRemoteParameterTheDefaultListIsUsedQuietly) {
    ExpectTheDefaultListWith(R"({"flag": true})", 0);
}

TEST_F(ReengagementTest, AMalformedRemoteDocumentFallsBackToTheDefaultWithOneWarning) {
    // The outer document is valid JSON and its parameter is a string. The text inside that string
    // is cut short, so the fault shows only when the list itself is parsed.
    ExpectTheDefaultListWith(R"({"reengagement": "{\"notifications\": [ oops"})", 1);
}

TEST_F(ReengagementTest, TheSavedCountLetsTheNextLaunchCancelExactlyWhatWasScheduled) {
    WriteManager(Doc(R"([{"body": "A", "delay": "1h", "repeat": "1h x 3"}])"));
    Publish(R"({"flag": true})");
    Start();
    Detector().Suspend();
    EXPECT_EQ(SavedCount(), 3);

    // Killed in the background: the next launch starts afresh and cleans up at start-up.
    ReengagementNotificationManager::ForgetInstance();
    engine::Resources::UnloadAll();
    Relaunch();
    EXPECT_EQ(SavedCount(), 3);
    // A new service with nothing pending stands for the new process. What gets cancelled on it can
    // only come from the saved count: 3 gives the ids ending in 1, 2 and 3.
    auto fresh = std::make_shared<engine::FileNotificationService>("");
    engine::LocalNotificationService::SetInstance(fresh);
    // Making the manager is enough for the clean-up; no frame, consent or remote document is
    // needed.
    ReengagementNotificationManager::Instance();
    std::vector<std::string> cancelled;
    for (const auto& line : fresh->Lines())
        if (line.find("cancelled") != std::string::npos) cancelled.push_back(line);
    EXPECT_EQ(cancelled, (std::vector<std::string>{R"({"event":"cancelled","id":1000000001})",
                                                   R"({"event":"cancelled","id":1000000002})",
                                                   R"({"event":"cancelled","id":1000000003})"}));
    EXPECT_FALSE(EncryptedPrefs::HasEncryptedKey("reengagement"));
}

TEST_F(ReengagementTest, AnEntryIsCheckedOnceAndInvalidOnesAreDroppedWithAWarning) {
    struct Case {
        Json entry;
        bool valid;
        int count;
        const char* warning;
    };
    // Units may carry a full stop and letters may be in either case. A delay of zero passes with
    // an unknown unit, while 3 of that unit fails. A repeat without a count takes the maximum of 4
    // and a count of 50 is cut to 4, both with a warning and both still valid. A zero interval or
    // a count that is no number drops the entry.
    const std::vector<Case> cases = {
        {{{"body", "  Hi  "}, {"delay", "2 days."}}, true, 1, nullptr},
        {{{"body", ""}, {"delay", "1d"}}, false, 0, nullptr},
        {{{"body", "Hi"}}, false, 0, nullptr},  // delayed by nothing: never ahead
        {{{"body", "Hi"}, {"delay", "3 fortnights"}}, false, 0, "Fail to parse delay for 3 fortnights"},
        {{{"body", "Hi"}, {"delay", "0 fortnights"}, {"time", "19:00"}}, true, 1, nullptr},
        {{{"body", "Hi"}, {"time", "25:00"}}, false, 0, "Fail to parse time for 25:00"},
        {{{"body", "Hi"}, {"delay", "1h"}, {"repeat", "2H X 3"}}, true, 3, nullptr},
        {{{"body", "Hi"}, {"delay", "1h"}, {"repeat", "2h"}}, true, 4, "Repeat Count 4(MaxRepeatCount) is not recomended"},
        {{{"body", "Hi"}, {"delay", "1h"}, {"repeat", "2h x 50"}}, true, 4, "The repeat count[50] is capped at 4"},
        {{{"body", "Hi"}, {"delay", "1h"}, {"repeat", "0h x 3"}}, false, 0, "Fail to parse repeat interval for 0h x 3"},
        {{{"body", "Hi"}, {"delay", "1h"}, {"repeat", "2h x zero"}}, false, 0, "The repeat count[0] is invalid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.dump());
        engine::LogCapture log;
        auto n = engine::JsonUtility::FromJson<ReengagementNotification>(c.entry.dump());
        // Validate comes first and sets the cap for the repeat count. Some entries are dropped
        // without a warning, so the result and the log are checked separately.
        EXPECT_EQ(n.Validate(4) && n.IsValid(), c.valid);
        if (c.valid) {
            // The count is looked at for valid entries only; the 0 in the other rows is never
            // compared.
            EXPECT_EQ(n.RepeatCount(), c.count);
        }
        if (c.warning) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
        } else {
            EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
        }
    }
}

TEST_F(ReengagementTest, ATimeOfDayFallsTodayWhenAheadElseTomorrowAndADelayMovesTheDate) {
    auto timed = [](const char* delay) {
        auto n = engine::JsonUtility::FromJson<ReengagementNotification>(
            Json{{"body", "Hi"}, {"delay", delay}, {"time", "19:00"}}.dump());
        n.Validate(10);
        // The moment is turned back into local date and time, so the check is on what the player's
        // clock would show.
        return LocalDateTime::FromTimePoint(n.Schedule()).ToText();
    };
    SetNow(2026, 3, 10, 9, 0, 0);
    EXPECT_EQ(timed(""), "03/10/2026 19:00:00");
    // The delay moves the date from the 10th to the 12th, and the hour still comes from the time
    // of day, not from 09:00 plus two days.
    EXPECT_EQ(timed("2d"), "03/12/2026 19:00:00");
    SetNow(2026, 3, 10, 20, 0, 0);
    // At 20:00 the hour of 19:00 has passed, so the date goes on by one day.
    EXPECT_EQ(timed(""), "03/11/2026 19:00:00");
}

}  // namespace
