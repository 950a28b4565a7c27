// The first-open user property: the UTC hour the app started, read from the
// clock saved dates use, so a run with a set clock gives the same text.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "ServicesFlowTestSupport.h"
#include "engine/core/Time.h"
#include "services/app/AnalyticsManager.h"
#include "services/app/AnalyticsServices.h"
#include "services/app/ConsentGate.h"
#include "services/app/LocalDateTime.h"
#include "services/app/TenjinService.h"

namespace {

using Lumetta::Analytics::AnalyticsServices;

class FirstOpenTimeTest : public servicestest::ServicesFlowTest {
protected:
    void SetUp() override {
        ServicesFlowTest::SetUp();
        WriteValidAnalyticsSettings();
    }
    static void SetUtc(std::time_t t) {
        const auto time = std::chrono::system_clock::from_time_t(t);
        Lumetta::LocalDateTime::SetClock([time] { return time; });
    }
    std::string SentFirstOpenTime() {
        for (const Json& line : Calls(dir / "data/Analytics/firebase.jsonl", "SetUserProperty"))
            if (line.value("name", "") == AnalyticsServices::FirstOpenTimePropertyName) return line.value("value", "");
        return {};
    }
};

TEST_F(FirstOpenTimeTest, TheStartHourIsTheSetClockLessTheTimeSinceStart) {
    // 2026-05-28 20:00:00 UTC.
    constexpr std::time_t eightPm = 1'779'998'400;
    struct Case {
        std::time_t now;
        const char* text;
    };
    // A frame has passed since the start, so on the hour the start was the hour before.
    for (const Case& c : {Case{eightPm + 59 * 60, "2026052820"}, Case{eightPm, "2026052819"}}) {
        SCOPED_TRACE(c.text);
        SetUtc(c.now);
        Frames(1);
        ASSERT_GT(engine::Time::realtimeSinceStartup(), 0.0f);
        EXPECT_EQ(AnalyticsServices::FirstOpenTimeText(), c.text);
    }
}

TEST_F(FirstOpenTimeTest, TheFirstSessionSendsItToFirebase) {
    SetUtc(1'779'998'400 + 30 * 60);
    Lumetta::Consent::ConsentGate::SetState(Lumetta::Ternary::True);
    Lumetta::Analytics::AnalyticsManager::Instance().Activate(true);
    Frames(2);
    Lumetta::Analytics::TenjinService::Instance().JoinWorker();
    Frames(2);
    EXPECT_EQ(SentFirstOpenTime(), "2026052820");
}

}  // namespace
