/*
 * Evaluates boolean operations, names the comparison operations and reports unknown ones. The
 * switches have no default, so a value outside the enumeration, such as a cast 9, falls through to
 * ReportUnexpected and a fixed answer: true for a calculation, empty text for a name.
 */
#include "services/app/Calculator.h"

#include "engine/core/Log.h"

namespace Lumetta {

// Defined here so that the header's template can report errors without including the log. The
// 64-bit parameter takes the values of both enumerations.
void Calculator::ReportUnexpected(int64_t value) {
    engine::Log::Error("unexpected operation type " + std::to_string(value));
}

bool Calculator::Calculate(bool value1, BooleanOperation operation, bool value2) {
    switch (operation) {
        case BooleanOperation::And: return value1 && value2;
        case BooleanOperation::Or: return value1 || value2;
        case BooleanOperation::Xor: return value1 != value2;
    }
    ReportUnexpected(static_cast<int64_t>(operation));
    // The same answer as the template Calculate gives, so an unknown operation counts as a
    // condition met.
    return true;
}

std::string Calculator::ToMarkString(CompareOperation operation) {
    switch (operation) {
        case CompareOperation::Equal: return "==";
        case CompareOperation::NotEqual: return "!=";
        case CompareOperation::Greater: return ">";
        case CompareOperation::Less: return "<";
        case CompareOperation::GreaterThanOrEqualTo: return ">=";
        case CompareOperation::LessThanOrEqualTo: return "<=";
    }
    ReportUnexpected(static_cast<int64_t>(operation));
    return {};
}

std::string Calculator::ToShortString(CompareOperation operation) {
    switch (operation) {
        case CompareOperation::Equal: return "EQ";
        case CompareOperation::NotEqual: return "NOT";
        case CompareOperation::Greater: return "GT";
        case CompareOperation::Less: return "LT";
        case CompareOperation::GreaterThanOrEqualTo: return "GTE";
        case CompareOperation::LessThanOrEqualTo: return "LTE";
    }
    ReportUnexpected(static_cast<int64_t>(operation));
    return {};
}

// Index and operation value match: entry 2 is ">". The loop relies on the values running from 0
// without gaps and on LessThanOrEqualTo being last; an operation added after it would be left out.
const std::vector<std::string>& Calculator::MarkStringListOfCompareOp() {
    static const std::vector<std::string> marks = [] {
        std::vector<std::string> list;
        for (int i = 0; i <= static_cast<int>(CompareOperation::LessThanOrEqualTo); ++i)
            list.push_back(ToMarkString(static_cast<CompareOperation>(i)));
        return list;
    }();
    return marks;
}

}  // namespace Lumetta
