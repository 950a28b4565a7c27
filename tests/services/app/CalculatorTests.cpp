/*
 * Checks Calculator by tables of operands, operation and expected result, for numbers, for bools
 * and for the text forms of the operations. Values outside the enums are covered last: they log an
 * error and still return a result.
 */
#include "services/app/Calculator.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

using Lumetta::Calculator;
using Op = Calculator::CompareOperation;
using Bool = Calculator::BooleanOperation;

TEST(ServicesCalculatorTest, ComparisonsOfNumbers) {
    struct Case {
        int a;
        Op op;
        int b;
        bool expected;
    };
    const Case cases[] = {
        {3, Op::Equal, 3, true},
        {3, Op::Equal, 4, false},
        {3, Op::NotEqual, 4, true},
        {3, Op::NotEqual, 3, false},
        {4, Op::Greater, 3, true},
        {3, Op::Greater, 3, false},
        {2, Op::Less, 3, true},
        {3, Op::Less, 3, false},
        {3, Op::GreaterThanOrEqualTo, 3, true},
        {2, Op::GreaterThanOrEqualTo, 3, false},
        {3, Op::LessThanOrEqualTo, 3, true},
        {4, Op::LessThanOrEqualTo, 3, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Calculator::Calculate(c.a, c.op, c.b), c.expected) << c.a << Calculator::ToMarkString(c.op) << c.b;
        // The same rows run as float; small whole numbers are exact there, so equality is
        // reliable.
        EXPECT_EQ(Calculator::Calculate(static_cast<float>(c.a), c.op, static_cast<float>(c.b)), c.expected);
    }
}

TEST(ServicesCalculatorTest, BooleanOperations) {
    struct Case {
        bool a;
        Bool op;
        bool b;
        bool expected;
    };
    // Each operation has one row that gives true and one that gives false.
    const Case cases[] = {{true, Bool::And, true, true},  {true, Bool::And, false, false}, {false, Bool::Or, true, true},
                          {false, Bool::Or, false, false}, {true, Bool::Xor, false, true},  {true, Bool::Xor, true, false}};
    for (const Case& c : cases) EXPECT_EQ(Calculator::Calculate(c.a, c.op, c.b), c.expected);
}

TEST(ServicesCalculatorTest, MarksAndShortForms) {
    EXPECT_EQ(Calculator::MarkStringListOfCompareOp(), (std::vector<std::string>{"==", "!=", ">", "<", ">=", "<="}));
    const char* shorts[] = {"EQ", "NOT", "GT", "LT", "GTE", "LTE"};
    // The index is cast to the enum, so both text lists depend on its values running from 0 to 5
    // in this order.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Calculator::ToShortString(static_cast<Op>(i)), shorts[i]);
}

TEST(ServicesCalculatorTest, AnUndefinedOperationIsLoggedAndCountsAsTrue) {
    engine::LogCapture log;
    EXPECT_TRUE(Calculator::Calculate(1, static_cast<Op>(9), 2));
    // And, Or and Xor all give false for two false operands, so true can come only from the
    // fallback.
    EXPECT_TRUE(Calculator::Calculate(false, static_cast<Bool>(7), false));
    // 6 is the first value past the end and -1 the last before the start, which tests both bounds.
    // The text is empty in both cases.
    EXPECT_EQ(Calculator::ToMarkString(static_cast<Op>(6)), "");
    EXPECT_EQ(Calculator::ToShortString(static_cast<Op>(-1)), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "unexpected operation type 9"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "unexpected operation type 7"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "unexpected operation type 6"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "unexpected operation type -1"));
}

}  // namespace
