/*
 * Checks a beat counter that turns the beats between StartMeasure and EndMeasure into a logged
 * rate per minute. The runtime is reset around each test, so no clock time or instance carries
 * over from one to the next.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "framework/effects/BpmChecker.h"

using Tavrin::BpmChecker;

namespace {

class ForceBpmChecker : public ::testing::Test {
protected:
    void SetUp() override { engine::Runtime::Reset(); }
    void TearDown() override { engine::Runtime::Reset(); }
};

}  // namespace

TEST_F(ForceBpmChecker, MeasureLogsBeatsPerMinuteOverTheElapsedTime) {
    BpmChecker* checker = BpmChecker::Instance();
    ASSERT_NE(checker, nullptr);
    // This beat comes before the measure and must be dropped by StartMeasure.
    checker->Increase();
    checker->StartMeasure();
    EXPECT_EQ(checker->count, 0) << "a measure starts from no beats";
    for (int i = 0; i < 4; ++i) checker->Increase();
    // 120 frames of 1/60 s make 2 s, so 4 beats give 4 × 60 / 2 = 120 per minute.
    for (int i = 0; i < 120; ++i) engine::Runtime::Get().Frame(1.0f / 60.0f);
    engine::LogCapture log;
    checker->EndMeasure();
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Info);
    // Searching backwards from position 0 makes this a check that the text starts with the given
    // words.
    EXPECT_EQ(log.Entries()[0].text.rfind("bpm: 120", 0), 0u) << log.Entries()[0].text;
    EXPECT_NE(log.Entries()[0].text.find(" time: 2"), std::string::npos) << log.Entries()[0].text;
    checker->Init();
    EXPECT_EQ(checker->count, 0);
}

TEST_F(ForceBpmChecker, RateOfAnEmptyMeasureIsZeroNotInfinite) {
    EXPECT_FLOAT_EQ(BpmChecker::Bpm(8, 4.0f), 120.0f);
    EXPECT_FLOAT_EQ(BpmChecker::Bpm(3, 0.0f), 0.0f);
    BpmChecker* checker = BpmChecker::Instance();
    engine::LogCapture log;
    checker->StartMeasure();
    // No frame runs during this measure, so the elapsed time is zero and a plain division would
    // give infinity.
    checker->Increase();
    checker->EndMeasure();
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].text.find("inf"), std::string::npos) << log.Entries()[0].text;
}
