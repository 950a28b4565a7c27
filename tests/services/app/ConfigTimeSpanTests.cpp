/*
 * Checks how ConfigTimeSpan turns text into an amount with a unit, and that back into text,
 * milliseconds or seconds. Parsing keeps the unit as written, while comparison works on the
 * resulting length of time. Rounding happens on the way out, in ToString and ToTimeSpan, so the
 * stored value keeps its fraction.
 */
#include "services/app/ConfigTimeSpan.h"

#include <gtest/gtest.h>

#include "services/app/Calculator.h"

namespace {

using Lumetta::ConfigTimeSpan;
using Unit = ConfigTimeSpan::TimeUnit;

TEST(ServicesConfigTimeSpanTest, TextFormsThatParse) {
    struct Case {
        const char* text;
        Unit unit;
        float value;
    };
    const Case cases[] = {
        {"2 days.", Unit::Days, 2.0f},          {"90 s", Unit::Seconds, 90.0f},
        {"1.5h", Unit::Hours, 1.5f},            {"  12 Hours ", Unit::Hours, 12.0f},
        {"1w", Unit::Weeks, 1.0f},              {"3 weeks", Unit::Weeks, 3.0f},
        {"1 day", Unit::Days, 1.0f},            {"10 min", Unit::Minutes, 10.0f},
        {"2.5 mins", Unit::Minutes, 2.5f},      {"5m", Unit::Minutes, 5.0f},
        {"1 MINUTE", Unit::Minutes, 1.0f},      {"30 sec.", Unit::Seconds, 30.0f},
        {"45 secs", Unit::Seconds, 45.0f},      {"1 second", Unit::Seconds, 1.0f},
        {"250ms", Unit::Milliseconds, 250.0f},  {"3 msecs", Unit::Milliseconds, 3.0f},
        {"7 millisec", Unit::Milliseconds, 7.0f}, {"8 milliseconds", Unit::Milliseconds, 8.0f},
        {"-1d", Unit::Days, -1.0f},             {".5 h", Unit::Hours, 0.5f},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<ConfigTimeSpan> span = ConfigTimeSpan::Parse(c.text, &error);
        ASSERT_TRUE(span.has_value()) << c.text << ": " << error;
        EXPECT_EQ(span->unit, c.unit) << c.text;
        EXPECT_EQ(span->value, c.value) << c.text;
    }
}

TEST(ServicesConfigTimeSpanTest, ZeroIsTheZeroSpanWhateverFollows) {
    // "fortnights" is not a known unit and fails with 3 in front, but a zero amount needs no valid
    // unit, or any unit at all.
    for (const char* text : {"0 fortnights", "0", "0.0 s", "-0 anything"}) {
        const std::optional<ConfigTimeSpan> span = ConfigTimeSpan::Parse(text);
        ASSERT_TRUE(span.has_value()) << text;
        EXPECT_EQ(span->ToTimeSpan().count(), 0) << text;
    }
}

TEST(ServicesConfigTimeSpanTest, TextFormsThatFail) {
    // A nonzero amount needs exactly one known unit after it. Exponents, decimal commas and a
    // second dot are refused, and so is a unit that comes first.
    for (const char* text : {"3 fortnights", "", "   ", "days", "5", "5 x", "1.2.3 s", "-.-h", "1e3 s", "1,5 h",
                             "5 s s", "h 5"}) {
        std::string error;
        EXPECT_FALSE(ConfigTimeSpan::Parse(text, &error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
        // Starts at nine days, so the zero below shows that a failed TryParse overwrites its
        // output.
        ConfigTimeSpan span = ConfigTimeSpan::CreateFromTotalDays(9);
        EXPECT_FALSE(ConfigTimeSpan::TryParse(text, span)) << text;
        EXPECT_EQ(span.ToTimeSpan().count(), 0) << text;
    }
}

TEST(ServicesConfigTimeSpanTest, ToStringIsTheRoundedAmountWithSeparatorsAndTheUnitName) {
    struct Case {
        ConfigTimeSpan span;
        const char* text;
    };
    // Halves round away from zero: 1.5 gives 2 and -2.5 gives -3, while 0.4 gives 0. The unit name
    // stays the same whatever the amount, and commas separate the thousands.
    const Case cases[] = {
        {ConfigTimeSpan::CreateFromTotalSeconds(10), "10Seconds"},
        {ConfigTimeSpan::CreateFromTotalMilliseconds(1500), "1,500Milliseconds"},
        {ConfigTimeSpan::CreateFromTotalDays(1234567), "1,234,567Days"},
        {ConfigTimeSpan::CreateFromTotalHours(1.5f), "2Hours"},
        {ConfigTimeSpan::CreateFromTotalHours(12), "12Hours"},
        {ConfigTimeSpan::CreateFromTotalMinutes(-2.5f), "-3Minutes"},
        {ConfigTimeSpan::CreateFromTotalWeeks(0.4f), "0Weeks"},
        {ConfigTimeSpan::OneYear(), "365Days"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.span.ToString(), c.text);
}

TEST(ServicesConfigTimeSpanTest, ConversionsRoundToTheMillisecond) {
    struct Case {
        ConfigTimeSpan span;
        int64_t ms;
    };
    // The same rounding applies to milliseconds: 0.4 becomes 0, 0.5 becomes 1 and -0.5 becomes -1.
    // Larger units are converted before rounding, so 1.5 hours is exactly 5400000.
    const Case cases[] = {
        {ConfigTimeSpan::CreateFromTotalWeeks(1), 7LL * 24 * 3600 * 1000},
        {ConfigTimeSpan::CreateFromTotalDays(2), 2LL * 24 * 3600 * 1000},
        {ConfigTimeSpan::CreateFromTotalHours(1.5f), 5400000},
        {ConfigTimeSpan::CreateFromTotalMinutes(0.5f), 30000},
        {ConfigTimeSpan::CreateFromTotalSeconds(90), 90000},
        {ConfigTimeSpan::CreateFromTotalMilliseconds(0.4f), 0},
        {ConfigTimeSpan::CreateFromTotalMilliseconds(0.5f), 1},
        {ConfigTimeSpan::CreateFromTotalMilliseconds(-0.5f), -1},
        {ConfigTimeSpan::Zero(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.span.ToTimeSpan().count(), c.ms) << c.span.ToString();
    EXPECT_EQ(ConfigTimeSpan::CreateFromTotalHours(1.5f).ToTotalSeconds(), 5400.0f);
    // Seconds come back as a float with their fraction: 250 ms is 0.25.
    EXPECT_EQ(ConfigTimeSpan::CreateFromTotalMilliseconds(250).ToTotalSeconds(), 0.25f);
    // 1e30 weeks is far more milliseconds than 64 bits can hold. The test fixes just the sign:
    // such a span must stay positive and not wrap to a negative or zero length.
    EXPECT_EQ(ConfigTimeSpan::CreateFromTotalWeeks(1e30f).ToTimeSpan().count() > 0, true);
}

TEST(ServicesConfigTimeSpanTest, ComparisonGoesByTheSpan) {
    // Unit and amount both differ here, yet the spans are equal because each comes to 60000 ms.
    EXPECT_EQ(ConfigTimeSpan::CreateFromTotalSeconds(60), ConfigTimeSpan::CreateFromTotalMinutes(1));
    EXPECT_EQ(ConfigTimeSpan::CreateFromTotalWeeks(1), ConfigTimeSpan::CreateFromTotalDays(7));
    EXPECT_GT(ConfigTimeSpan::CreateFromTotalDays(1), ConfigTimeSpan::CreateFromTotalHours(23));
    EXPECT_LT(ConfigTimeSpan::CreateFromTotalSeconds(59), ConfigTimeSpan::CreateFromTotalMinutes(1));
    using Op = Lumetta::Calculator::CompareOperation;
    // Calculator also accepts spans: 12 hours and 720 minutes are the same length, so "greater or
    // equal" holds through equality.
    EXPECT_TRUE(Lumetta::Calculator::Calculate(ConfigTimeSpan::CreateFromTotalHours(12), Op::GreaterThanOrEqualTo,
                                               ConfigTimeSpan::CreateFromTotalMinutes(720)));
}

}  // namespace
